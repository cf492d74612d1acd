#!/usr/bin/env python3
"""Writes the third step's content and the pieces of the course that wander or take deliveries:
the animals (cow, hen, pig) and the sheep with their meshes, materials and animation
controllers, the animals' food indicator, the drop areas of every step, and the course pieces
Step3 (animals and drop areas) and Sheep (where the sheep graze).

    python3 tools/make_animal_content.py content

The sprites (indicator bubble, success mark, warning sign) are drawn with make_icons' shapes.
Edit this file, not the JSON, and run it again.
"""
import json
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_icons as icons  # noqa: E402
from contentkit import obj, part, write  # noqa: E402

# --- food numbers and names as in the food catalogue
MILK, EGG, MEAT = 11, 12, 13

# --- where things stand on the course (it runs along +z; steps start at z 0, 54, 122, 193)
# The drop areas of each step, (x, z) in world space and in slot order from left to right. The
# middle one stands two units further on than the other two, and the side ones near the
# fences: so the straight walk from any source of the step (with the items lying round it) to
# any of its areas passes no other area by a wide margin (tests/content/CourseContractTest.cpp
# checks it). In a row at x -6, 0 and 6 a walk from a source at the side to the far area
# crossed the middle one, and the contestant lost its basket there.
DROP_AREAS = {1: [(-10, 49), (0, 51), (10, 49)],
              2: [(-10, 112), (0, 114), (10, 112)],
              3: [(-10, 181), (0, 183), (10, 181)]}
STEP3_Z = 122
# Where the animals of the third step wander, relative to the step: a box they never leave
# (the AnimalPen component holds them to it), short of its drop areas and clear of the fences,
# and far enough on that the products they drop lie out of sight of the sheep grazing before it.
PEN_CENTER = (0, 31)
PEN_SIZE = (20, 34)


def mesh(path, *materials):
    return {"type": "MeshRenderer", "Mesh": path, "Materials": [f"Materials/Animals/{m}" for m in materials]}


def sprite(path, order, color=(1, 1, 1, 1), over_scene=False):
    s = {"type": "SpriteRenderer", "Sprite": path, "SortingOrder": order, "Color": list(color)}
    if over_scene:
        s["OverScene"] = True
    return s


# --- materials (real-valued RGB)
MATERIALS = {
    "White": (0.95, 0.94, 0.90),
    "Black": (0.12, 0.11, 0.12),
    "Pink": (0.96, 0.66, 0.70),
    "DarkPink": (0.85, 0.45, 0.52),
    "Hoof": (0.30, 0.24, 0.20),
    "Beak": (0.98, 0.70, 0.15),
    "Comb": (0.88, 0.15, 0.15),
    "Wool": (0.97, 0.97, 0.95),
    "Face": (0.22, 0.20, 0.22),
}


# --- animals: body meshes (without legs), legs, and where the indicator and the products go.
# Legs are separate objects so that the walk can swing them; each leg mesh hangs from its
# object's origin, which sits at the hip.
ANIMALS = {
    "Cow": {
        "type": MILK, "name": "MilkAnimal",
        # Rounded like the farmers: a long capsule of a body with patches, a round head with
        # eyes, a pink muzzle, ears and horns.
        "parts": [
            part("Capsule", [0, 0, 0], [0.8, 0.58, 0.72], rotation=[90, 0, 0], segments=10),
            part("Sphere", [0.3, 0.08, 0.15], [0.24, 0.42, 0.55], 1, segments=8),
            part("Sphere", [-0.3, -0.02, -0.35], [0.24, 0.36, 0.42], 1, segments=8),
            part("Sphere", [0, 0.28, 0.92], [0.5, 0.5, 0.56], segments=12),
            part("Sphere", [0, 0.14, 1.15], [0.44, 0.3, 0.28], 2, segments=8),
            part("Sphere", [0.13, 0.4, 1.14], [0.08, 0.1, 0.06], 1, segments=6),
            part("Sphere", [-0.13, 0.4, 1.14], [0.08, 0.1, 0.06], 1, segments=6),
            part("Sphere", [0.3, 0.42, 0.88], [0.22, 0.08, 0.14], 0, rotation=[0, 0, -20], segments=8),
            part("Sphere", [-0.3, 0.42, 0.88], [0.22, 0.08, 0.14], 0, rotation=[0, 0, 20], segments=8),
            part("Cone", [0.16, 0.6, 0.9], [0.07, 0.16, 0.07], 3, rotation=[0, 0, -30], segments=6),
            part("Cone", [-0.16, 0.6, 0.9], [0.07, 0.16, 0.07], 3, rotation=[0, 0, 30], segments=6),
            part("Sphere", [0, -0.34, -0.3], [0.3, 0.18, 0.3], 2, segments=8),
        ],
        "materials": ["White", "Black", "Pink", "Hoof"],
        "body_y": 0.95, "legs": [(0.28, 0.55), (-0.28, 0.55), (0.28, -0.55), (-0.28, -0.55)],
        "leg": ([part("Capsule", [0, -0.28, 0], [0.18, 0.26, 0.18], segments=6),
                 part("Cylinder", [0, -0.56, 0], [0.19, 0.08, 0.19], 1, segments=6)],
                ["White", "Hoof"], 0.6),
        "collider": ([0.9, 1.5, 1.9], [0, 0.8, 0.1]), "spawn": [0, 2.5, 0], "spawn_foods": [0, 0.8, -1.4],
        "controller": "Animations/Animal",
    },
    "Pig": {
        "type": MEAT, "name": "MeatAnimal",
        "parts": [
            part("Capsule", [0, 0, 0], [0.72, 0.52, 0.66], rotation=[90, 0, 0], segments=12),
            part("Sphere", [0, 0.1, 0.62], [0.55, 0.5, 0.5], segments=10),
            part("Cylinder", [0, 0.05, 0.88], [0.22, 0.06, 0.18], 1, rotation=[90, 0, 0], segments=8),
            part("Cone", [0.17, 0.38, 0.6], [0.14, 0.16, 0.08], 1, rotation=[-20, 0, -20], segments=4),
            part("Cone", [-0.17, 0.38, 0.6], [0.14, 0.16, 0.08], 1, rotation=[-20, 0, 20], segments=4),
            part("Sphere", [0.12, 0.2, 0.84], [0.06, 0.06, 0.04], 2, segments=6),
            part("Sphere", [-0.12, 0.2, 0.84], [0.06, 0.06, 0.04], 2, segments=6),
        ],
        "materials": ["Pink", "DarkPink", "Black"],
        "body_y": 0.6, "legs": [(0.2, 0.35), (-0.2, 0.35), (0.2, -0.35), (-0.2, -0.35)],
        "leg": ([part("Cylinder", [0, -0.17, 0], [0.14, 0.34, 0.14], segments=8),
                 part("Cylinder", [0, -0.32, 0], [0.15, 0.05, 0.15], 1, segments=8)],
                ["Pink", "DarkPink"], 0.35),
        "collider": ([0.8, 1.0, 1.6], [0, 0.55, 0.1]), "spawn": [0, 2.0, 0], "spawn_foods": [0, 0.6, -1.25],
        "controller": "Animations/Animal",
    },
    "Hen": {
        "type": EGG, "name": "EggAnimal",
        "parts": [
            part("Sphere", [0, 0, 0], [0.5, 0.45, 0.6], segments=10),
            part("Cone", [0, 0.12, -0.34], [0.3, 0.3, 0.2], rotation=[-60, 0, 0], segments=6),
            part("Sphere", [0, 0.33, 0.24], [0.28, 0.3, 0.28], segments=8),
            part("Cone", [0, 0.33, 0.42], [0.08, 0.14, 0.08], 1, rotation=[90, 0, 0], segments=5),
            part("Box", [0, 0.52, 0.22], [0.05, 0.12, 0.16], 2),
            part("Sphere", [0, 0.22, 0.36], [0.06, 0.1, 0.05], 2, segments=6),
            part("Sphere", [0.26, 0.02, 0], [0.05, 0.28, 0.4], 0, segments=8),
            part("Sphere", [-0.26, 0.02, 0], [0.05, 0.28, 0.4], 0, segments=8),
        ],
        "materials": ["White", "Beak", "Comb"],
        "body_y": 0.5, "legs": [(0.1, 0.0), (-0.1, 0.0)],
        "leg": ([part("Cylinder", [0, -0.14, 0], [0.04, 0.28, 0.04], segments=6),
                 part("Box", [0, -0.28, 0.05], [0.1, 0.02, 0.14])],
                ["Beak"], 0.28),
        "collider": ([0.6, 0.9, 0.8], [0, 0.45, 0]), "spawn": [0, 1.6, 0], "spawn_foods": [0, 0.5, -1.1],
        "controller": "Animations/Hen",
    },
}

SHEEP = {
    "parts": [
        part("Sphere", [0, 0, 0], [0.8, 0.7, 1.1], segments=10),
        part("Sphere", [0.22, 0.2, 0.3], [0.45, 0.45, 0.45], segments=8),
        part("Sphere", [-0.22, 0.15, -0.25], [0.5, 0.45, 0.5], segments=8),
        part("Sphere", [0, 0.15, 0.64], [0.34, 0.4, 0.4], 1, segments=10),
        part("Sphere", [0, 0.38, 0.56], [0.3, 0.16, 0.3], 0, segments=8),
        part("Box", [0.2, 0.18, 0.6], [0.16, 0.06, 0.1], 1, rotation=[0, 0, -25]),
        part("Box", [-0.2, 0.18, 0.6], [0.16, 0.06, 0.1], 1, rotation=[0, 0, 25]),
    ],
    "materials": ["Wool", "Face"],
    "body_y": 0.75, "legs": [(0.22, 0.32), (-0.22, 0.32), (0.22, -0.32), (-0.22, -0.32)],
    "leg": ([part("Cylinder", [0, -0.22, 0], [0.1, 0.44, 0.1], segments=6)], ["Face"], 0.44),
}

LEG_NAMES = ["LegFR", "LegFL", "LegBR", "LegBL"]


def legs(kind):
    _, _, height = kind["leg"]
    return [obj(LEG_NAMES[i] if len(kind["legs"]) == 4 else ["LegR", "LegL"][i], [mesh(kind["leg_mesh"], *kind["leg"][1])],
                position=[x, height, z]) for i, (x, z) in enumerate(kind["legs"])]


def body(mesh_path, kind):
    # The clips bob "Body/Hull" about its rest place, so one controller serves bodies of any height.
    return obj("Body", children=[obj("Hull", [mesh(mesh_path, *kind["materials"])])], position=[0, kind["body_y"], 0])


def shadow(size):
    # A soft oval on the ground, a little wider than the body and as long as it.
    width, length = size[0], size[2]
    return {"type": "BlobShadow", "Radius": round(width * 0.65, 3), "Length": round(length / width, 3), "Opacity": 0.4}


def animal_template(model, kind):
    return obj(kind["name"], [
        {"type": "BoxCollider", "Size": kind["collider"][0], "Center": kind["collider"][1]},
        # Moved by its Transform only: kinematic, so that a contestant running into it cannot
        # shove it through a fence.
        {"type": "Rigidbody", "Mass": 80, "Drag": 2, "FreezeRotation": True, "IsKinematic": True},
        {"type": "Animator", "Controller": kind["controller"]},
        {"type": "AnimalController", "Type": kind["type"], "TimeRespawn": 6, "MoveSpeed": 2, "FoodCount": 3},
        shadow(kind["collider"][0]),
    ], [
        body(f"Meshes/Animals/{model}", kind),
        *legs(kind),
        obj("Spawn", position=kind["spawn"]),
        obj("SpawnFoods", position=kind["spawn_foods"]),
    ], tag="Animal")


def sheep_template():
    return obj("Sheep", [
        {"type": "SphereCollider", "Radius": 0.55, "Center": [0, 0.6, 0]},
        {"type": "Rigidbody", "Mass": 60, "Drag": 2, "FreezeRotation": True},
        {"type": "Animator", "Controller": "Animations/Sheep"},
        {"type": "SheepController", "MoveSpeed": SHEEP_WALK_SPEED, "RadiusDetection": SHEEP_DETECTION,
         "WarningImage": "Sheep/Warning"},
        shadow([0.8, 0, 1.1]),
    ], [
        body("Meshes/Animals/Sheep", SHEEP),
        *legs(SHEEP),
        obj("Detection", [{"type": "SphereCollider", "IsTrigger": True, "Radius": 1}, {"type": "SheepChildController"}]),
        obj("Warning", [sprite("Images/warning", 5), {"type": "ForceLookCamera"}], position=[0, 2.0, 0], scale=[0.8, 0.8, 0.8], active=False),
    ])


def walk_clip(name, leg_names, swing, duration, bob, peck=0):
    hull = {"path": "Body/Hull", "position": [[0, 0, 0, 0], [duration / 2, 0, bob, 0], [duration, 0, 0, 0]]}
    if peck:
        hull["rotation"] = [[0, 0, 0, 0], [duration / 2, peck, 0, 0], [duration, 0, 0, 0]]
    tracks = [hull]
    for i, leg in enumerate(leg_names):
        # Diagonal pairs swing together.
        sign = 1 if i in (0, 3) or (len(leg_names) == 2 and i == 0) else -1
        tracks.append({"path": leg, "rotation": [[0, swing * sign, 0, 0], [duration / 2, -swing * sign, 0, 0],
                                                 [duration, swing * sign, 0, 0]]})
    return {"name": name, "duration": duration, "loop": True, "tracks": tracks}


def controller(clips, walking):
    """walking: list of (state, clip, animation value); "Idle" when "animation" is 0."""
    any_transitions = [{"to": state, "conditions": [{"parameter": "animation", "equals": value}], "fade": 0.15}
                       for state, _, value in walking]
    any_transitions.append({"to": "Idle", "conditions": [{"parameter": "animation", "equals": 0}], "fade": 0.15})
    # Idle has no clip: it shows the rest pose.
    states = [{"name": "Idle"}] + [{"name": s, "clip": c} for s, c, _ in walking]
    return {
        "parameters": [{"name": "animation", "type": "int"}],
        "clips": clips,
        "layers": [{"name": "Base", "default": "Idle", "any": any_transitions, "states": states}],
    }


# --- drop areas
def drop_area(step, slot):
    """The root of one drop area; its child "DropArea" carries the controller and the trigger."""
    half = 2.0
    square = [[-half, 0.05, -half], [half, 0.05, -half], [half, 0.05, half], [-half, 0.05, half]]
    grey = {"colors": [[0, 0.73, 0.73, 0.73], [1, 0.73, 0.73, 0.73]], "alphas": [[0, 255], [1, 255]]}
    base = "DropArea/DropArea"
    return obj("DropArea", children=[
        obj("DropArea", [
            {"type": "BoxCollider", "IsTrigger": True, "Size": [2 * half, 2, 2 * half], "Center": [0, 1, 0]},
            {"type": "LineRenderer", "UseWorldSpace": False, "Width": 0.15, "Loop": True, "ColorGradient": grey,
             "Positions": square},
            {"type": "DropAreaController", "IndexDropArea": slot, "IndexStep": step,
             "FoodRemaining": f"{base}/Sign/FoodRemaining", "Success": f"{base}/Sign/Success",
             "IndicatorContainer": f"{base}/Sign/IndicatorContainer",
             "IndicatorContent": f"{base}/Sign/IndicatorContainer/IndicatorContent",
             "FoodImage": f"{base}/Sign/IndicatorContainer/IndicatorContent/FoodImage",
             "AuraSuccess": f"{base}/AuraSuccess", "LightBeam": f"{base}/LightBeam"},
        ], [
            obj("LightBeam", [{"type": "MeshRenderer", "Mesh": "Primitives/Cylinder",
                               "Materials": ["Materials/LightBeam/LightBeamMilk"]}],
                position=[0, 3, 0], scale=[2.6, 6, 2.6]),
            # The sign reads over the whole scene, so that a stack carried in front of it never
            # hides what the area takes and how many are left; among its parts the orders hold.
            obj("Sign", [{"type": "ForceLookCamera"}], children=[
                obj("IndicatorContainer", [sprite("Images/indicator-container", 1, over_scene=True)], children=[
                    obj("IndicatorContent", [sprite("Images/indicator-content", 2, over_scene=True)], children=[
                        obj("FoodImage", [sprite("Images/icon-milk", 3, over_scene=True)], position=[0, 0.08, 0],
                            scale=[0.6, 0.6, 0.6]),
                    ]),
                ]),
                obj("FoodRemaining", [{"type": "TextLabel", "Text": "x0", "Size": 0.6, "SortingOrder": 4,
                                       "OverScene": True, "Color": [1, 1, 1, 1]}, {"type": "TextLabelLayer"}],
                    position=[0, -1.0, 0]),
                obj("Success", [sprite("Images/success", 4, over_scene=True)], position=[0, -1.0, 0],
                    scale=[0.6, 0.6, 0.6], active=False),
            ], position=[0, 3.2, 0]),
            # A filled quota: a fountain of white and gold sparks from the whole square that
            # rises, falls back and fades, each trailing the food's colour (set at start), and a
            # second, lower spray a moment later.
            obj("AuraSuccess", [{
                "type": "ParticleSystem", "Duration": 0.6, "Looping": False, "PlayOnAwake": False,
                "MaxParticles": 90, "StartLifetime": [0.9, 1.4], "StartSpeed": [5, 8.5], "StartSize": [0.16, 0.3],
                "StartColor": {"between": [[1, 1, 1, 1], [1, 0.82, 0.3, 1]]}, "GravityModifier": 0.8,
                "RateOverTime": 0, "Bursts": [[0, 45], [0.18, 30]], "Shape": "Cone", "ShapeRadius": 1.2,
                "ShapeAngle": 30,
                "SizeOverLifetime": [[0, 1], [0.7, 0.8], [1, 0.25]],
                "ColorOverLifetime": {"colors": [[0, 1, 1, 1], [1, 1, 1, 1]], "alphas": [[0, 1], [0.6, 1], [1, 0]]},
                "TrailsEnabled": True, "TrailLifetime": 0.25, "TrailWidth": 0.09,
            }], position=[0, 0.2, 0]),
        ], tag="DropArea"),
    ])


def drop_area_path(step, slot):
    return f"Prefabs/Course/DropAreas/Step{step}Food{slot + 1}"


def drop_area_roots(step):
    """What a step's course piece includes: its three drop areas, across the track."""
    return [{"template": drop_area_path(step, slot), "name": "DropArea",
             "position": [DROP_AREAS[step][slot][0], 0, DROP_AREAS[step][slot][1] - (STEP3_Z if step == 3 else 0)]}
            for slot in range(3)]


# --- the course pieces
ANIMAL_SPOTS = [
    # (template, x, z from the start of the step); the course is fenced at x = -13 and 13
    ("Cow", -7, 18), ("Hen", -3, 22), ("Pig", 4, 20), ("Cow", 7, 27),
    ("Pig", -6, 34), ("Hen", 6, 37), ("Cow", -2, 43), ("Hen", 2, 30), ("Pig", 7, 45),
]

# Each sheep grazes a pasture of its own (world centre x, z and size across x, z; an AnimalPen
# holds it there), two side by side across the fan of walks from the start of each step to its
# sources: everyone crosses them as a step begins, and the sheep start at their outer edges and
# wander across. No walk between a source and a drop area passes them, nor do items lie about
# there (tests/content/DropAreaLayoutTest.cpp checks it): a contestant knocked over on such a
# walk picks its scattered basket up round the sheep and is knocked over again and again (a
# sheep on the step-2 walk to the areas knocked contestants over nine and sixteen times in a
# row, 1.6 times a minute). A detection radius of 2.5 and a walk of 3 (a charge at 5) catch a
# third of those who pass at steps 1 and 3 and three in five at step 2, whose pair stands
# narrower and nearer where contestants appear: about 1.4 knock-overs a contestant at level 1,
# under one every two minutes.
SHEEP_PASTURES = [((-2.5, 10), (6, 6), (-5, 11)), ((3.5, 10), (6, 6), (6, 9)),
                  ((-2, 63), (4, 6), (-3.5, 62)), ((2, 63), (4, 6), (3.5, 64)),
                  ((-3.5, 127), (6, 5), (-5.5, 126)), ((3.5, 127), (6, 5), (5.5, 128))]
SHEEP_WALK_SPEED = 3
SHEEP_DETECTION = 2.5


def pasture_walls():
    """Thick invisible walls along the fences beside the animals: a thin fence lets a body that is
    pushed hard against it (a contestant shoving an animal) slip through, a thick one does not."""
    length = 206 - 122
    return [obj(f"PastureWall{side}", [{"type": "BoxCollider", "Size": [4, 3, length], "Center": [0, 1.5, length / 2]}],
                position=[x, 0, 0]) for side, x in (("Left", -15), ("Right", 15))]


def step3():
    children = pasture_walls() + [{"template": f"Prefabs/Animals/{model}", "name": ANIMALS[model]["name"], "position": [x, 0, z],
                 "rotation": [0, (i * 67) % 360, 0]}
                for i, (model, x, z) in enumerate(ANIMAL_SPOTS)]
    children += drop_area_roots(3)
    pen = {"type": "AnimalPen", "Center": [PEN_CENTER[0], 0, PEN_CENTER[1]], "Size": [PEN_SIZE[0], 0, PEN_SIZE[1]]}
    return obj("Step3", [pen], children=children, position=[0, 0, STEP3_Z])


def add_drop_areas(path, step):
    """Puts the step's drop areas into the course piece another tool writes, replacing ours."""
    if not path.exists():
        return
    piece = json.loads(path.read_text())
    kept = [c for c in piece.get("children", []) if not c.get("name", "").startswith("DropArea")]
    piece["children"] = kept + drop_area_roots(step)
    write(path, piece)


def sheep_flock():
    pastures = []
    for i, ((cx, cz), (sx, sz), (x, z)) in enumerate(SHEEP_PASTURES):
        sheep = {"template": "Prefabs/Animals/Sheep", "name": "Sheep", "position": [x - cx, 0, z - cz],
                 "rotation": [0, (i * 97) % 360, 0]}
        pastures.append(obj(f"Pasture{i + 1}", [{"type": "AnimalPen", "Size": [sx, 0, sz]}], [sheep],
                            position=[cx, 0, cz]))
    return obj("Sheep", children=pastures)


# --- sprites
def sprites():
    c = icons.circle
    yield "indicator-container", [
        (icons.union(c(64, 56, 50), icons.segment(64, 96, 64, 122, 3), icons.box(64, 104, 10, 8)), (255, 255, 255)),
    ]
    yield "indicator-content", [(c(64, 56, 40), (255, 255, 255))]
    yield "success", [
        (c(64, 64, 58), (60, 170, 75)),
        (icons.union(icons.segment(36, 66, 56, 86, 9), icons.segment(56, 86, 94, 44, 9)), (255, 255, 255)),
    ]

    def triangle(cx, cy, r, rounding):
        # Equilateral triangle pointing up (image y grows downwards), corners rounded.
        k = math.sqrt(3.0)

        def d(x, y):
            px, py = abs(x - cx) - r, -(y - cy) + r / k
            if px + k * py > 0.0:
                px, py = (px - k * py) / 2.0, (-k * px - py) / 2.0
            px -= max(-2.0 * r, min(0.0, px))
            return -math.hypot(px, py) * (1.0 if py > 0 else -1.0) - rounding
        return d

    yield "warning", [
        (triangle(64, 76, 46, 8), (235, 60, 45)),
        (icons.union(icons.segment(64, 48, 64, 78, 7), c(64, 96, 7)), (255, 255, 255)),
    ]


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else "content")
    for name, color in MATERIALS.items():
        write(root / "Materials/Animals" / f"{name}.json", {"color": list(color) + [1]})
    for model, kind in list(ANIMALS.items()) + [("Sheep", SHEEP)]:
        write(root / "Meshes/Animals" / f"{model}.json", {"parts": kind["parts"]})
        write(root / "Meshes/Animals" / f"{model}Leg.json", {"parts": kind["leg"][0]})
        kind["leg_mesh"] = f"Meshes/Animals/{model}Leg"
    for model, kind in ANIMALS.items():
        write(root / "Prefabs/Animals" / f"{model}.json", animal_template(model, kind))
    write(root / "Prefabs/Animals/Sheep.json", sheep_template())

    four = LEG_NAMES
    write(root / "Animations/Animal.json", controller(
        [walk_clip("Walk", four, 25, 0.8, 0.05)], [("Walk", "Walk", 1)]))
    write(root / "Animations/Hen.json", controller(
        [walk_clip("Walk", ["LegR", "LegL"], 30, 0.5, 0.04, peck=12)],
        [("Walk", "Walk", 1)]))
    write(root / "Animations/Sheep.json", controller(
        [walk_clip("Walk", four, 22, 0.9, 0.04), walk_clip("Run", four, 40, 0.4, 0.12)],
        [("Walk", "Walk", 1), ("Run", "Run", 2)]))

    indicator = obj("Indicator", [{"type": "ForceLookCamera"}], children=[
        obj("IndicatorContainer", [sprite("Images/indicator-container", 1, (1, 0.98, 0.9, 1))], children=[
            obj("IndicatorContent", [sprite("Images/indicator-content", 2, (0.55, 0.78, 0.45, 1))], children=[
                obj("FoodImage", [sprite("Images/icon-milk", 3)], position=[0, 0.08, 0], scale=[0.6, 0.6, 0.6]),
            ]),
        ]),
    ])
    write(root / "Prefabs/Animals/Indicator.json", indicator)

    for step in (1, 2, 3):
        for slot in range(3):
            write(root / f"{drop_area_path(step, slot)}.json", drop_area(step - 1, slot))
    write(root / "Prefabs/Course/Step3.json", step3())
    # Steps 1 and 2 stand at the origin; their pieces keep children they do not make themselves.
    add_drop_areas(root / "Prefabs/Course/Step1.json", 1)
    add_drop_areas(root / "Prefabs/Course/Step2.json", 2)
    write(root / "Prefabs/Course/Sheep.json", sheep_flock())

    out = root / "Images"
    for name, layers in sprites():
        icons.write_png(out / f"{name}.png", icons.render(layers))


if __name__ == "__main__":
    main()
