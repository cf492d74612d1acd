#!/usr/bin/env python3
"""Writes the contestants' content: the four contestant templates, their low-poly meshes and
materials, the clothing colours, the animation controller, the smoke puff, the knock-over
puff, the vanish effect and the trail carried food leaves behind.

    python3 tools/make_contestant_content.py content

A contestant's root stands 0.5 above the ground (the course's spawn height); its mover's
capsule reaches down to the ground and the model ("character") has its feet there too.
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import contentkit as kit  # noqa: E402
from contentkit import mirrored, part  # noqa: E402


def write(path, data):
    kit.write(path, data, indent=2)


# Clothing colours; the opponent search puts them into the bodies' and heads' colour slots.
CHARACTER_COLORS = {
    "Red": (0.86, 0.22, 0.2),
    "Yellow": (0.98, 0.82, 0.25),
    "Green": (0.35, 0.7, 0.3),
    "Orange": (0.98, 0.55, 0.2),
    "Grey": (0.55, 0.56, 0.58),
    "Blue": (0.25, 0.45, 0.85),
    "Pink": (0.95, 0.55, 0.7),
    "Purple": (0.55, 0.3, 0.7),
}

# The fixed parts of every contestant.
CHARACTER_MATERIALS = {
    "Skin": (0.96, 0.78, 0.62),
    "Hair": (0.35, 0.22, 0.12),
    "Straw": (0.93, 0.8, 0.45),
    "Denim": (0.22, 0.3, 0.5),
    "Boots": (0.3, 0.2, 0.12),
    "Wood": (0.55, 0.38, 0.2),
    "Steel": (0.8, 0.82, 0.86),
    "Wicker": (0.72, 0.52, 0.28),
    "Eye": (0.1, 0.08, 0.08),
    "Mouth": (0.62, 0.16, 0.18),
    "Cheek": (0.97, 0.58, 0.58),
}

# Round shapes (capsules and spheres) shade smoothly under the hemisphere light; the two differ
# at the game camera's distance, from behind: his cap, broad shirt and trousers, her wide straw
# hat, braids, dress and apron.
# Slots: 0 skin, 1 shirt, 2 trousers (1 and 2 take clothing colours).
BODY01 = [
    *mirrored("Capsule", [0.12, 0.38, 0], [0.19, 0.36, 0.19], 2, segments=8),
    part("Capsule", [0, 0.98, 0], [0.54, 0.3, 0.36], 1, segments=12),
    *mirrored("Capsule", [0.33, 0.97, 0], [0.14, 0.22, 0.14], 1, rotation=[0, 0, 8], segments=8),
    *mirrored("Sphere", [0.35, 0.72, 0.02], [0.14, 0.14, 0.14], 0, segments=8),
    part("Sphere", [0, 1.45, 0], [0.4, 0.4, 0.38], 0, segments=12),
    part("Sphere", [0, 1.42, 0.2], [0.09, 0.08, 0.08], 0, segments=8),
    *mirrored("Sphere", [0.2, 1.45, 0], [0.06, 0.1, 0.08], 0, segments=8),
]
# A cap, all in its one colour slot: a round crown over the top of the head, a peak in front.
HEAD01 = [
    part("Sphere", [0, 0.03, 0], [0.43, 0.3, 0.42], 0, segments=12),
    part("Cylinder", [0, 0.0, 0.19], [0.36, 0.03, 0.3], 0, rotation=[-10, 0, 0], segments=12),
]
# Slots: 0 skin, 1 hair, 2 dress, 3 boots, 4 apron (2 and 4 take clothing colours).
BODY02 = [
    *mirrored("Capsule", [0.09, 0.33, 0], [0.12, 0.28, 0.12], 0, segments=8),
    *mirrored("Sphere", [0.09, 0.06, 0.04], [0.15, 0.12, 0.22], 3, segments=8),
    part("Cone", [0, 0.72, 0], [0.66, 0.56, 0.58], 2, segments=12),
    part("Capsule", [0, 1.05, 0], [0.38, 0.2, 0.28], 2, segments=12),
    part("Box", [0, 0.72, 0.19], [0.3, 0.4, 0.03], 4, rotation=[-27, 0, 0]),
    *mirrored("Sphere", [0.22, 1.14, 0], [0.17, 0.15, 0.17], 2, segments=8),
    *mirrored("Capsule", [0.27, 0.95, 0], [0.1, 0.2, 0.1], 0, rotation=[0, 0, 8], segments=8),
    *mirrored("Sphere", [0.29, 0.73, 0.02], [0.12, 0.12, 0.12], 0, segments=8),
    part("Sphere", [0, 1.45, 0], [0.38, 0.38, 0.36], 0, segments=12),
    part("Sphere", [0, 1.42, 0.19], [0.07, 0.06, 0.06], 0, segments=8),
    part("Sphere", [0, 1.49, -0.04], [0.41, 0.38, 0.37], 1, segments=12),
    *mirrored("Capsule", [0.16, 1.24, -0.1], [0.09, 0.11, 0.09], 1, rotation=[15, 0, -10], segments=8),
]
# A straw hat: 0 crown and brim, 1 band, 2 bow (2 takes a clothing colour).
HEAD02 = [
    part("Capsule", [0, 0.06, 0], [0.32, 0.09, 0.32], 0, segments=12),
    part("Cylinder", [0, 0.0, 0], [0.68, 0.025, 0.68], 0, segments=16),
    part("Cylinder", [0, 0.04, 0], [0.335, 0.05, 0.335], 1, segments=12),
    part("Sphere", [0.16, 0.05, 0.06], [0.1, 0.08, 0.07], 2, segments=8),
    part("Sphere", [0.16, 0.05, -0.06], [0.1, 0.08, 0.07], 2, segments=8),
]


def face(head_y, front, lashes):
    """The face on a head centred at height head_y whose front is at z = front: 0 eyes (and
    lashes), 1 smile, 2 cheeks. Its own mesh, so the bodies keep their colour slots."""
    eyes = [part("Sphere", [x, head_y + 0.04, front - 0.02], [0.055, 0.075, 0.04], 0, segments=6)
            for x in (-0.075, 0.075)]
    if lashes:
        eyes += [part("Box", [x, head_y + 0.09, front - 0.025], [0.05, 0.012, 0.02], 0, rotation=[0, 0, r])
                 for x, r in ((-0.085, 15), (0.085, -15))]
    # A smile: small beads along a curve that rises at both ends.
    smile = [part("Sphere", [x, head_y - 0.08 + 2.5 * x * x, front - 0.02 - 1.5 * x * x],
                  [0.045, 0.03, 0.03], 1, segments=4)
             for x in (-0.06, -0.03, 0.0, 0.03, 0.06)]
    cheeks = [part("Sphere", [x, head_y - 0.03, front - 0.045], [0.06, 0.035, 0.03], 2, segments=6)
              for x in (-0.115, 0.115)]
    return eyes + smile + cheeks


SCYTHE = [
    part("Cylinder", [0, 0, 0], [0.05, 1.1, 0.05], 0, rotation=[20, 0, 0]),
    part("Box", [0.0, -0.5, 0.45], [0.04, 0.06, 0.6], 1, rotation=[0, 0, 0]),
]
BASKET = [
    part("Cylinder", [0, 0, 0], [0.5, 0.2, 0.5], 0, segments=10),
]


def mat(name):
    return f"Materials/Character/{name}"


def color(name):
    return f"Materials/CharacterColor/{name}"


def label(name, position, text, size):
    # Turned the camera's way after every frame, so it reads straight on however the farmer turns.
    return {"name": name, "position": position,
            "components": [{"type": "TextLabel", "Text": text, "Size": size, "SortingOrder": 10},
                           {"type": "ForceLookCamera"}]}


def contestant(name, female, bot):
    body, head = ("Body02", "Head02") if female else ("Body01", "Head01")
    if female:
        body_mats = [mat("Skin"), mat("Hair"), color("Blue"), mat("Boots"), color("Yellow")]
        head_mats = [mat("Straw"), mat("Wood"), color("Pink")]
        head_at = [0, 1.56, 0]
    else:
        body_mats = [mat("Skin"), color("Red"), mat("Denim")]
        head_mats = [color("Green")]
        head_at = [0, 1.54, 0]
    character = {
        "name": "character",
        "position": [0, -0.5, 0],
        "components": [
            {"type": "Animator", "Controller": "Animations/Contestant"},
            {"type": "PlayerChildController"},
        ],
        "children": [
            {"name": body, "components": [
                {"type": "MeshRenderer", "Mesh": f"Meshes/Character/{body}", "Materials": body_mats}]},
            {"name": head, "position": head_at, "components": [
                {"type": "MeshRenderer", "Mesh": f"Meshes/Character/{head}", "Materials": head_mats}]},
            {"name": "Face", "components": [
                {"type": "MeshRenderer", "Mesh": f"Meshes/Character/{'Face02' if female else 'Face01'}",
                 "Materials": [mat("Eye"), mat("Mouth"), mat("Cheek")]}]},
            # Carried on the head; the anchor holds nothing but the carried items. It sits clear
            # of the mover's capsule, so what a fall throws out does not start inside the
            # contestant and land straight back in the basket.
            {"name": "BasketModel", "position": [0, 1.8, 0], "components": [
                {"type": "MeshRenderer", "Mesh": "Meshes/Character/Basket", "Materials": [mat("Wicker")]}]},
            {"name": "Basket", "position": [0, 1.95, 0]},
            # Over the head, the count under the nickname: they turn to face the camera, so
            # their height apart (times the cosine of the camera's 38-degree tilt) must exceed
            # half their two line heights. At the camera's distance a line is about 40 pixels
            # high on a 1080 x 1920 phone.
            label("IndicatorBasket", [0, 2.45, 0], "0 / 10", 0.5),
            label("PseudoPlayer", [0, 3.2, 0], "Player", 0.52),
            {"name": "Scythe", "position": [0.38, 0.9, 0.15], "components": [
                {"type": "MeshRenderer", "Mesh": "Meshes/Character/Scythe",
                 "Materials": [mat("Wood"), mat("Steel")]},
                # Reaches the plants in front of the contestant; on only inside a field.
                {"type": "BoxCollider", "IsTrigger": True, "Center": [-0.38, -0.4, 0.9], "Size": [1.6, 1.0, 1.4]},
                {"type": "ScytheController"},
            ]},
        ],
    }
    ring = {
        "name": "CircleIndicator",
        "active": not bot,
        "position": [0, -0.46, 0],
        "rotation": [90, 0, 0],
        "components": [
            {"type": "LineRenderer", "UseWorldSpace": False, "Width": 0.08, "Loop": False},
            {"type": "CircleHighlight", "segments": 50, "xradius": 0.9, "yradius": 0.9},
        ],
    }
    return {
        "name": name,
        "tag": "BotPlayer" if bot else "Player",
        "components": [
            {"type": "CharacterController", "Radius": 0.4, "Height": 1.5, "Center": [0, 0.25, 0],
             "StepOffset": 0.3},
            {"type": "PlayerController", "IsBot": bot, "MaxCountBasket": 10, "MoveSpeed": 8,
             "Scythe": f"{name}/character/Scythe", "PlayerAnimator": f"{name}/character"},
            {"type": "BlobShadow", "Radius": 0.6, "Opacity": 0.4},
        ] + ([{"type": "IAController"}] if bot else []),
        "children": [character, ring],
    }


def keys(*rows):
    return [list(r) for r in rows]


# The size a vanished contestant shrinks to: too small to see, but not zero, so that the
# "Basket" anchor can still be inverted and an item taken while vanishing is placed under it.
VANISHED = 0.001


def animation_controller():
    c = "."
    clips = [
        {"name": "Idle", "duration": 1.6, "loop": True, "tracks": [
            {"path": c, "position": keys((0, 0, -0.5, 0), (0.8, 0, -0.48, 0), (1.6, 0, -0.5, 0))}]},
        {"name": "Run", "duration": 0.4, "loop": True, "tracks": [
            {"path": c, "position": keys((0, 0, -0.5, 0), (0.2, 0, -0.4, 0), (0.4, 0, -0.5, 0)),
             "rotation": keys((0, 8, 0, -4), (0.2, 8, 0, 4), (0.4, 8, 0, -4))}]},
        {"name": "Shake", "duration": 0.8, "event": "OnCompleteShakeAnimation", "tracks": [
            {"path": c, "rotation": keys((0, 0, 0, 0), (0.1, 0, 0, 10), (0.25, 0, 0, -10), (0.4, 0, 0, 10),
                                         (0.55, 0, 0, -10), (0.7, 0, 0, 6), (0.8, 0, 0, 0))}]},
        {"name": "Fall", "duration": 1.2, "event": "OnCompleteFallAnimation", "tracks": [
            {"path": c, "rotation": keys((0, 0, 0, 0), (0.25, -80, 0, 0), (0.9, -80, 0, 0), (1.2, 0, 0, 0)),
             "position": keys((0, 0, -0.5, 0), (0.25, 0, -0.3, 0), (0.9, 0, -0.3, 0), (1.2, 0, -0.5, 0))}]},
        {"name": "Disapear", "duration": 0.5, "event": "OnCompleteDisapearAnimation", "tracks": [
            {"path": c, "scale": keys((0, 1, 1, 1), (0.5, VANISHED, VANISHED, VANISHED)),
             "rotation": keys((0, 0, 0, 0), (0.25, 0, 170, 0), (0.5, 0, 340, 0))}]},
        {"name": "Apear", "duration": 0.5, "event": "OnCompleteApearAnimation", "tracks": [
            {"path": c, "scale": keys((0, VANISHED, VANISHED, VANISHED), (0.4, 1.15, 1.15, 1.15), (0.5, 1, 1, 1))}]},
        {"name": "Win", "duration": 0.6, "loop": True, "tracks": [
            {"path": c, "position": keys((0, 0, -0.5, 0), (0.3, 0, 0.1, 0), (0.6, 0, -0.5, 0))}]},
        {"name": "Lose", "duration": 0.8, "tracks": [
            {"path": c, "rotation": keys((0, 0, 0, 0), (0.8, 20, 0, 0))}]},
        {"name": "Mow", "duration": 0.6, "loop": True, "tracks": [
            {"path": "Scythe", "rotation": keys((0, 0, -50, 0), (0.3, 0, 50, 0), (0.6, 0, -50, 0))}]},
    ]

    def on(trigger, to):
        return {"to": to, "conditions": [{"trigger": trigger}], "fade": 0.05}

    base = {
        "name": "Base", "weight": 1, "default": "Idle",
        "any": [on("Shake", "Shake"), on("Fall", "Fall"), on("Disapear", "Disapear"), on("Win", "Win"),
                on("Lose", "Lose")],
        "states": [
            {"name": "Idle", "clip": "Idle", "transitions": [
                {"to": "Run", "conditions": [{"parameter": "Velocity", "greater": 0.1}], "fade": 0.15}]},
            {"name": "Run", "clip": "Run", "transitions": [
                {"to": "Idle", "conditions": [{"parameter": "Velocity", "less": 0.1}], "fade": 0.15}]},
            {"name": "Shake", "clip": "Shake", "transitions": [{"to": "Idle", "atEnd": True, "fade": 0.1}]},
            {"name": "Fall", "clip": "Fall", "transitions": [{"to": "Idle", "atEnd": True, "fade": 0.1}]},
            # Holds the vanished pose until the contestant, moved on, asks to appear.
            {"name": "Disapear", "clip": "Disapear", "transitions": [
                {"to": "Apear", "conditions": [{"trigger": "Apear"}]}]},
            {"name": "Apear", "clip": "Apear", "transitions": [{"to": "Idle", "atEnd": True, "fade": 0.1}]},
            {"name": "Win", "clip": "Win"},
            {"name": "Lose", "clip": "Lose"},
        ],
    }
    # Layer 1: mowing; the field handling switches its weight between 0 and 1.
    harvest = {"name": "Harvest", "weight": 0, "default": "Mow", "states": [{"name": "Mow", "clip": "Mow"}]}
    params = [{"name": "Velocity", "type": "float", "default": 0}] + [
        {"name": t, "type": "trigger"} for t in ("Shake", "Fall", "Disapear", "Apear", "Win", "Lose")]
    return {"parameters": params, "clips": clips, "layers": [base, harvest]}


def smoke():
    return {
        "name": "Smoke",
        "components": [
            {"type": "ParticleSystem", "Duration": 0.3, "Looping": False, "PlayOnAwake": True, "MaxParticles": 12,
             "StartLifetime": [0.5, 0.8], "StartSpeed": [0.3, 0.8], "StartSize": [0.25, 0.45],
             "StartColor": {"between": [[0.85, 0.82, 0.75, 0.9], [0.7, 0.66, 0.6, 0.9]]},
             "GravityModifier": -0.02, "RateOverTime": 0, "Bursts": [[0, 6]], "Shape": "Sphere",
             "ShapeRadius": 0.2, "SizeOverLifetime": [[0, 0.6], [1, 1.4]],
             "ColorOverLifetime": {"colors": [[0, 1, 1, 1], [1, 1, 1, 1]], "alphas": [[0, 1], [1, 0]]}},
            # Puffs go by themselves; the contestant never removes them.
            {"type": "DestroyObject", "duration": 1.2},
        ],
    }


def knock_over():
    # At the contestant's root, which stands 0.5 above the ground: dust kicked out along the
    # ground, and a ring of gold and white stars popping up round the head and falling back.
    dust = {"type": "ParticleSystem", "Duration": 0.3, "Looping": False, "PlayOnAwake": True, "MaxParticles": 24,
            "StartLifetime": [0.5, 0.8], "StartSpeed": [1.8, 3.2], "StartSize": [0.35, 0.6],
            "StartColor": {"between": [[0.98, 0.96, 0.92, 0.95], [0.86, 0.8, 0.7, 0.95]]},
            "GravityModifier": -0.03, "RateOverTime": 0, "Bursts": [[0, 16]], "Shape": "Cone",
            "ShapeRadius": 0.3, "ShapeAngle": 85, "SizeOverLifetime": [[0, 0.6], [1, 1.5]],
            "ColorOverLifetime": {"colors": [[0, 1, 1, 1], [1, 1, 1, 1]], "alphas": [[0, 1], [1, 0]]}}
    stars = {"type": "ParticleSystem", "Duration": 0.3, "Looping": False, "PlayOnAwake": True, "MaxParticles": 16,
             "StartLifetime": [0.6, 0.9], "StartSpeed": [3, 4.5], "StartSize": [0.18, 0.28],
             "StartColor": {"between": [[1, 1, 1, 1], [1, 0.8, 0.25, 1]]}, "GravityModifier": 0.6,
             "RateOverTime": 0, "Bursts": [[0, 12]], "Shape": "Hemisphere", "ShapeRadius": 0.3,
             "SizeOverLifetime": [[0, 1], [0.7, 0.9], [1, 0.2]],
             "ColorOverLifetime": {"colors": [[0, 1, 1, 1], [1, 1, 1, 1]], "alphas": [[0, 1], [0.6, 1], [1, 0]]},
             "TrailsEnabled": True, "TrailLifetime": 0.2, "TrailWidth": 0.05}
    return {
        "name": "KnockOver",
        "components": [{"type": "DestroyObject", "duration": 1.5}],
        "children": [
            {"name": "Dust", "position": [0, -0.4, 0], "components": [dust]},
            {"name": "Stars", "position": [0, 1.2, 0], "components": [stars]},
        ],
    }


def vanish():
    return {
        "name": "Disapear",
        "components": [
            {"type": "ParticleSystem", "Duration": 0.5, "Looping": False, "PlayOnAwake": False, "MaxParticles": 60,
             "StartLifetime": [0.6, 1.0], "StartSpeed": [2, 4], "StartSize": [0.15, 0.3],
             "StartColor": {"between": [[1, 1, 1, 1], [1, 0.9, 0.4, 1]]},
             "GravityModifier": -0.1, "RateOverTime": 0, "Bursts": [[0, 40]], "Shape": "Sphere",
             "ShapeRadius": 0.5,
             "ColorOverLifetime": {"colors": [[0, 1, 1, 1], [1, 1, 1, 1]], "alphas": [[0, 1], [1, 0]]}},
        ],
    }


def trail():
    return {
        "name": "TrailFood",
        "components": [
            # A streak in the food's colour behind an item flying into a basket: long and wide
            # enough to follow from the game camera, tapering to nothing.
            {"type": "TrailRenderer", "Duration": 0.35, "MinVertexDistance": 0.05, "Emitting": False,
             "Material": mat("Trail"), "WidthCurve": [[0, 0.3], [0.5, 0.18], [1, 0]], "WidthMultiplier": 1},
        ],
    }


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else "content")
    for name, rgb in CHARACTER_COLORS.items():
        write(root / "Materials/CharacterColor" / f"{name}.json", {"color": list(rgb) + [1]})
    for name, rgb in CHARACTER_MATERIALS.items():
        write(root / "Materials/Character" / f"{name}.json", {"color": list(rgb) + [1]})
    write(root / "Materials/Character/Trail.json", {"color": [1, 1, 1, 0.8], "unlit": True, "transparent": True})
    for name, parts in {"Body01": BODY01, "Head01": HEAD01, "Body02": BODY02, "Head02": HEAD02,
                        "Face01": face(1.45, 0.19, False), "Face02": face(1.45, 0.18, True),
                        "Scythe": SCYTHE, "Basket": BASKET}.items():
        write(root / "Meshes/Character" / f"{name}.json", {"parts": parts})
    for name, female, bot in (("PlayerMale", False, False), ("PlayerFemale", True, False),
                              ("BotPlayerMale", False, True), ("BotPlayerFemale", True, True)):
        write(root / "Prefabs/Character" / f"{name}.json", contestant(name, female, bot))
    write(root / "Animations/Contestant.json", animation_controller())
    write(root / "Prefabs/Character/Smoke.json", smoke())
    write(root / "Prefabs/Character/KnockOver.json", knock_over())
    write(root / "Prefabs/Disapear.json", vanish())
    write(root / "Prefabs/TrailFood.json", trail())


if __name__ == "__main__":
    main()
