#!/usr/bin/env python3
"""Writes the food sources of the first two steps and their course pieces: the fruit tree
(mesh, materials, animation, template), the three vegetable plants, the mowing effect and its
collision plane, and the course pieces Prefabs/Course/Step1 (trees) and Step2 (field groups).

    python3 tools/make_course_content.py content

The course runs along +z; contestants start the steps at z 0, 54, 122 and 193, on the track
at x 0, and walk on to the sources. Drop areas are added to the step pieces
by their own tool, which keeps what this one writes.
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from contentkit import obj, part, write  # noqa: E402


def mesh(path, materials):
    return {"type": "MeshRenderer", "Mesh": path, "Materials": materials}


MATERIALS = {
    "Trees/Bark": [0.45, 0.30, 0.18, 1],
    "Trees/Crown": [0.27, 0.58, 0.25, 1],
    "Trees/CrownLight": [0.38, 0.68, 0.30, 1],
    "Fields/Soil": [0.42, 0.29, 0.18, 1],
    "Fields/Furrow": [0.34, 0.23, 0.14, 1],
    "Fields/PlantLeaf": [0.25, 0.60, 0.38, 1],
    "Fields/PlantStem": [0.30, 0.50, 0.22, 1],
}

# --- the fruit tree: a trunk, a crown the shake wobbles, a burst of leaves, fruit spots.
# Spots hang under the crown's rim, outside the trunk's collider, so fruit falls clear of it.
TREE_SPOTS = [
    (1.25, 2.45, 0.0), (-0.65, 2.55, 1.1), (-0.65, 2.35, -1.1),
    (0.7, 2.7, 1.0), (0.65, 2.6, -1.05), (-1.25, 2.65, 0.1),
]


def tree_meshes(root):
    write(root / "Meshes/Trees/Trunk.json", {"parts": [
        part("Cylinder", [0, 1.1, 0], [0.45, 2.2, 0.45], segments=8),
        part("Cone", [0.25, 0.12, 0], [0.3, 0.25, 0.3], rotation=[0, 0, -40], segments=6),
    ]})
    write(root / "Meshes/Trees/Crown.json", {"parts": [
        part("Sphere", [0, 0, 0], [2.6, 2.2, 2.6], segments=10),
        part("Sphere", [0.7, 0.45, 0.3], [1.4, 1.3, 1.4], 1, segments=8),
        part("Sphere", [-0.6, 0.55, -0.4], [1.3, 1.2, 1.3], 1, segments=8),
        part("Sphere", [0, 1.0, 0], [1.4, 1.1, 1.4], 1, segments=8),
    ]})


TREE_ANIMATION = {
    "parameters": [{"name": "Shake", "type": "trigger"}],
    "clips": [
        {"name": "Shake", "duration": 0.6, "tracks": [
            {"path": "Crown",
             "scale": [[0, 1, 1, 1], [0.15, 1.08, 0.92, 1.08], [0.3, 0.95, 1.05, 0.95], [0.45, 1.03, 0.98, 1.03],
                       [0.6, 1, 1, 1]],
             "rotation": [[0, 0, 0, 0], [0.1, 6, 0, -5], [0.25, -5, 0, 4], [0.4, 3, 0, -2], [0.6, 0, 0, 0]]},
        ]},
    ],
    "layers": [
        {"name": "Base", "default": "Idle",
         "any": [{"to": "Shake", "conditions": [{"trigger": "Shake"}]}],
         "states": [
             {"name": "Idle"},
             {"name": "Shake", "clip": "Shake", "transitions": [{"to": "Idle", "atEnd": True}]},
         ]},
    ],
}


def tree_template():
    leaves = {
        "type": "ParticleSystem", "Duration": 1, "Looping": False, "PlayOnAwake": False, "MaxParticles": 80,
        # Leaves from deep green to yellowing, flung out of the crown; they
        # drift down slowly, shrinking and fading before they reach the ground.
        "StartLifetime": [0.8, 1.3], "StartSpeed": [1.5, 3.5], "StartSize": [0.14, 0.26],
        "StartColor": {"between": [[0.22, 0.55, 0.2, 1], [0.62, 0.82, 0.28, 1]]}, "GravityModifier": 0.25,
        "RateOverTime": 0, "Bursts": [[0, 40]], "Shape": "Sphere", "ShapeRadius": 1.2,
        "SizeOverLifetime": [[0, 1], [0.6, 0.85], [1, 0.3]],
        "ColorOverLifetime": {"colors": [[0, 1, 1, 1], [1, 1, 1, 1]], "alphas": [[0, 1], [0.55, 0.9], [1, 0]]},
    }
    children = [
        obj("Trunk", [mesh("Meshes/Trees/Trunk", ["Materials/Trees/Bark"])], tag="DontAdd"),
        obj("Crown", [mesh("Meshes/Trees/Crown", ["Materials/Trees/Crown", "Materials/Trees/CrownLight"])],
            tag="DontAdd", position=[0, 3.3, 0]),
        obj("Leaves", [leaves], tag="DontAdd", position=[0, 3.3, 0]),
    ]
    children += [obj("Fruit", tag="Food", position=list(p)) for p in TREE_SPOTS]
    return obj("Tree", [
        {"type": "CapsuleCollider", "Center": [0, 1.5, 0], "Radius": 0.55, "Height": 3},
        {"type": "TreeController"},
        {"type": "Animator", "Controller": "Animations/Tree"},
    ], children, tag="Tree")


# --- the vegetable plants. The field scales its plant to 8 and each vegetable on it to the
# food's world scale, so the models here are an eighth of their size on screen; each vegetable
# holds its food model at an eighth again, so it shows as large as the food at that scale.
PLANTS = {
    "Tomato": {"leaf": (0.14, 0.16), "spots": [(0.07, 0.09, 0.01), (-0.05, 0.11, 0.05), (-0.01, 0.07, -0.07)],
               "materials": ["Materials/Food/Tomato", "Materials/Food/Leaf"]},
    "Pumpkin": {"leaf": (0.15, 0.05), "spots": [(0.0, 0.03, 0.075), (-0.065, 0.03, -0.04)],
                "materials": ["Materials/Food/Pumpkin", "Materials/Food/Stem"]},
    "Eggplant": {"leaf": (0.13, 0.13), "spots": [(0.075, 0.06, 0.0), (-0.06, 0.065, -0.045)],
                 "materials": ["Materials/Food/Eggplant", "Materials/Food/Leaf"]},
}


def plant_meshes(root):
    for name, plant in PLANTS.items():
        width, height = plant["leaf"]
        write(root / f"Meshes/Fields/{name}Plant.json", {"parts": [
            part("Sphere", [0, height * 0.45, 0], [width, height * 0.8, width], segments=6),
            part("Sphere", [width * 0.25, height * 0.6, width * 0.2], [width * 0.6, height * 0.6, width * 0.6], 0,
                 segments=6),
            part("Cylinder", [0, height * 0.25, 0], [0.015, height * 0.5, 0.015], 1, segments=5),
        ]})


def plant_template(name):
    plant = PLANTS[name]
    # A little larger than the loose food, so the crop reads from the contestants' camera.
    from_food = 1.4 / 8
    children = [
        obj("Bush", [mesh(f"Meshes/Fields/{name}Plant", ["Materials/Fields/PlantLeaf", "Materials/Fields/PlantStem"])],
            tag="DontAdd"),
        obj("SpawnEffect", tag="DontAdd", position=[0, 0.06, 0]),
    ]
    scale = {"Tomato": [3, 3, 3], "Pumpkin": [2, 1.5, 2], "Eggplant": [2, 2, 2]}[name]
    for spot in plant["spots"]:
        children.append(obj(name, children=[
            obj("Model", [mesh(f"Meshes/Food/{name}", plant["materials"])], scale=[from_food] * 3),
        ], position=list(spot), scale=scale))
    return obj(f"{name}Plant", children=children)


def mowing_effect():
    return obj("LeavesPlantEffect", [{
        "type": "ParticleSystem", "Duration": 1, "Looping": False, "PlayOnAwake": False, "MaxParticles": 60,
        "StartLifetime": [0.8, 1.3], "StartSpeed": [8, 14], "StartSize": [0.5, 0.9],
        "StartColor": [0.25, 0.6, 0.38, 1], "GravityModifier": 1.2, "RateOverTime": 0, "Bursts": [[0, 30]],
        "Shape": "Hemisphere", "ShapeRadius": 0.5, "Bounce": 0.35, "Dampen": 0.3,
        "SizeOverLifetime": [[0, 1], [0.8, 1], [1, 0]],
    }])


# --- the course pieces
# Contestants walk straight between the trees and the drop areas of step 1 (make_animal_content's
# DROP_AREAS): no trunk stands on the line from any drop area to any other tree, with room to
# pass, and no walk from a tree to a drop area passes through another drop area
# (tests/content/CourseContractTest.cpp checks both).
TREE_PLACES = [(4, 19.5), (-3.5, 20.5), (4, 31), (-4, 32), (9, 28.5), (-11, 28), (11, 35), (-9, 36.5)]


def step1():
    trees = [{"name": "Tree", "template": "Prefabs/Trees/FruitTree", "position": [x, 0, z],
              "rotation": [0, (37 * i) % 360, 0]} for i, (x, z) in enumerate(TREE_PLACES)]
    return obj("Step1", children=trees)


# Field groups of FIELD_COLUMNS x FIELD_ROWS fields, each field a soil patch with its trigger
# volume and one plant. One group for each vegetable: with two, a bot that drew the twin whose
# fields were all mown went to deliver what little it carried (2.4 items a trip, against 6.8 at
# the trees), and four contestants mowed a group of six bare before its first field grew back.
# Twelve fields to a group, in a row across the track short of the drop areas: the walk from
# the start of the step crosses the sheep's pastures, the walks to the areas none.
FIELD_GROUPS = [(-8.5, 92), (0, 92), (8.5, 92)]
FIELD_COLUMNS, FIELD_ROWS = 3, 4
FIELD_SPACING = 2.6


def field(index, x, z):
    return obj(f"Field{index}", [
        {"type": "BoxCollider", "IsTrigger": True, "Center": [0, 1, 0], "Size": [2.4, 2, 2.4]},
        {"type": "FieldController", "TimeRespawn": 4, "MoveSpeed": 6},
        mesh("Meshes/Fields/Soil", ["Materials/Fields/Soil", "Materials/Fields/Furrow"]),
    ], [obj("Plant")], tag="Field", position=[x, 0, z])


def step2():
    groups = []
    for gx, gz in FIELD_GROUPS:
        fields = []
        for row in range(FIELD_ROWS):
            for col in range(FIELD_COLUMNS):
                fields.append(field(len(fields), (col - (FIELD_COLUMNS - 1) / 2) * FIELD_SPACING,
                                    (row - (FIELD_ROWS - 1) / 2) * FIELD_SPACING))
        groups.append(obj("Field", children=fields, position=[gx, 0, gz]))
    return obj("Step2", children=groups, position=[0, 0, 0])


def soil_mesh(root):
    write(root / "Meshes/Fields/Soil.json", {"parts": [
        part("Box", [0, 0.03, 0], [2.4, 0.06, 2.4]),
        part("Box", [-0.6, 0.065, 0], [0.25, 0.02, 2.2], 1),
        part("Box", [0.6, 0.065, 0], [0.25, 0.02, 2.2], 1),
    ]})


def keep_drop_areas(path, piece):
    """Children of an existing piece that this tool does not make (drop areas) are kept."""
    if not path.exists():
        return piece
    old = json.loads(path.read_text())
    ours = {"Tree", "Field"}
    piece["children"] = piece.get("children", []) + [c for c in old.get("children", []) if c.get("name") not in ours]
    return piece


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else "content")
    for name, colour in MATERIALS.items():
        write(root / "Materials" / f"{name}.json", {"color": colour})
    tree_meshes(root)
    plant_meshes(root)
    soil_mesh(root)
    write(root / "Animations/Tree.json", TREE_ANIMATION)
    write(root / "Prefabs/Trees/FruitTree.json", tree_template())
    for name in PLANTS:
        write(root / f"Prefabs/Fields/{name}Plant.json", plant_template(name))
    write(root / "Prefabs/Fields/LeavesPlantEffect.json", mowing_effect())
    write(root / "Prefabs/Fields/Plane.json", obj("Plane"))
    course = root / "Prefabs/Course"
    write(course / "Step1.json", keep_drop_areas(course / "Step1.json", step1()))
    write(course / "Step2.json", keep_drop_areas(course / "Step2.json", step2()))


if __name__ == "__main__":
    main()
