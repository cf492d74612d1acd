#!/usr/bin/env python3
"""Writes the food items' content: low-poly meshes built from primitives, their materials, the
drop areas' light-beam materials, and the ten food templates.

    python3 tools/make_food_content.py content

Sizes are chosen against the farmer (about 2.3 units tall) and the hen (0.9): on the ground a
loose item is 0.2 to 0.6 units across. Loose fruit lies at the catalogue's world scale (1.5 to
2); vegetables and animal products are thrown out at twice theirs (up to 10 for an egg), so
their models are that much smaller.
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import contentkit as kit  # noqa: E402
from contentkit import part  # noqa: E402

# Name, folder and colour as in the food catalogue.
FOODS = {
    "Apple": ("Fruits", (220, 40, 75)),
    "Orange": ("Fruits", (255, 120, 45)),
    "Pear": ("Fruits", (255, 240, 75)),
    "Cherry": ("Fruits", (255, 104, 104)),
    "Tomato": ("Fields", (220, 40, 75)),
    "Pumpkin": ("Fields", (255, 120, 45)),
    "Eggplant": ("Fields", (118, 27, 109)),
    "Milk": ("Animals", (118, 27, 109)),
    "Egg": ("Animals", (92, 109, 183)),
    "Meat": ("Animals", (255, 104, 104)),
}

# Shared detail materials: slot 1 and onwards of the food meshes.
DETAILS = {
    "Leaf": (0.30, 0.62, 0.24),
    "Stem": (0.43, 0.28, 0.16),
    "White": (0.96, 0.95, 0.90),
}


# Each model: (parts, detail materials for slots 1.., collider radius in model units). Food is a
# few pixels across from the game camera and comes in dozens: eight sides with smooth normals
# read as round (six for the lobed and long vegetables), and stems need no more than five.
MODELS = {
    "Apple": ([
        part("Sphere", [-0.03, 0, 0], [0.28, 0.26, 0.28], segments=8),
        part("Sphere", [0.03, 0, 0], [0.28, 0.26, 0.28], segments=8),
        part("Cylinder", [0, 0.15, 0], [0.025, 0.09, 0.025], 1, segments=5),
        part("Sphere", [0.05, 0.17, 0], [0.09, 0.02, 0.05], 2, rotation=[0, 0, -25], segments=6),
    ], ["Stem", "Leaf"], 0.16),
    "Orange": ([
        part("Sphere", [0, 0, 0], [0.2, 0.19, 0.2], segments=8),
        part("Sphere", [0.03, 0.1, 0], [0.06, 0.015, 0.035], 1, segments=6),
    ], ["Leaf"], 0.1),
    "Pear": ([
        part("Sphere", [0, -0.05, 0], [0.26, 0.25, 0.26], segments=8),
        part("Sphere", [0, 0.06, 0], [0.17, 0.2, 0.17], segments=8),
        part("Cylinder", [0, 0.19, 0], [0.02, 0.08, 0.02], 1, segments=5),
    ], ["Stem"], 0.13),
    "Cherry": ([
        part("Sphere", [-0.045, -0.04, 0], [0.1, 0.1, 0.1], segments=8),
        part("Sphere", [0.045, -0.05, 0], [0.1, 0.1, 0.1], segments=8),
        part("Cylinder", [-0.025, 0.04, 0], [0.012, 0.13, 0.012], 1, rotation=[0, 0, -25], segments=5),
        part("Cylinder", [0.025, 0.035, 0], [0.012, 0.13, 0.012], 1, rotation=[0, 0, 25], segments=5),
        part("Sphere", [0.03, 0.1, 0], [0.06, 0.012, 0.03], 2, segments=6),
    ], ["Stem", "Leaf"], 0.09),
    "Tomato": ([
        part("Sphere", [0, 0, 0], [0.16, 0.12, 0.16], segments=8),
        part("Cone", [0, 0.06, 0], [0.1, 0.02, 0.1], 1, segments=5),
        part("Cylinder", [0, 0.075, 0], [0.015, 0.03, 0.015], 1, segments=5),
    ], ["Leaf"], 0.08),
    "Pumpkin": ([
        part("Sphere", [0.05, 0, 0], [0.14, 0.18, 0.22], segments=6),
        part("Sphere", [-0.05, 0, 0], [0.14, 0.18, 0.22], segments=6),
        part("Sphere", [0, 0, 0.05], [0.22, 0.18, 0.14], segments=6),
        part("Sphere", [0, 0, -0.05], [0.22, 0.18, 0.14], segments=6),
        part("Cylinder", [0, 0.1, 0], [0.03, 0.07, 0.03], 1, rotation=[10, 0, 0], segments=5),
    ], ["Stem"], 0.13),
    "Eggplant": ([
        part("Capsule", [0, -0.02, 0], [0.1, 0.11, 0.1], rotation=[0, 0, 35], segments=6),
        part("Cone", [-0.055, 0.07, 0], [0.08, 0.05, 0.08], 1, rotation=[0, 0, 35], segments=5),
        part("Cylinder", [-0.08, 0.11, 0], [0.015, 0.05, 0.015], 1, rotation=[0, 0, 35], segments=5),
    ], ["Leaf"], 0.1),
    "Milk": ([
        part("Cylinder", [0, -0.06, 0], [0.16, 0.06, 0.16], 1, segments=8),
        part("Cylinder", [0, 0.0, 0], [0.16, 0.07, 0.16], 0, segments=8),
        part("Cylinder", [0, 0.06, 0], [0.16, 0.06, 0.16], 1, segments=8),
        part("Cone", [0, 0.12, 0], [0.16, 0.07, 0.16], 1, segments=8),
        part("Cylinder", [0, 0.17, 0], [0.06, 0.04, 0.06], 0, segments=8),
    ], ["White"], 0.11),
    "Egg": ([
        part("Sphere", [0, -0.008, 0], [0.08, 0.08, 0.08], segments=8),
        part("Sphere", [0, 0.012, 0], [0.064, 0.09, 0.064], segments=8),
    ], [], 0.045),
    "Meat": ([
        part("Sphere", [0.04, 0.02, 0], [0.2, 0.16, 0.16], segments=8),
        part("Cylinder", [-0.06, -0.02, 0], [0.035, 0.14, 0.035], 1, rotation=[0, 0, 70], segments=5),
        part("Sphere", [-0.125, -0.04, 0.018], [0.045, 0.045, 0.045], 1, segments=6),
        part("Sphere", [-0.125, -0.06, -0.018], [0.045, 0.045, 0.045], 1, segments=6),
    ], ["White"], 0.12),
}


# The models above as first drawn, times this: a tomato thrown out at scale 6 is 0.4 across, an
# egg at scale 10 0.28 tall, a pumpkin at scale 4 0.6 across.
SIZE = {"Tomato": 0.44, "Pumpkin": 0.68, "Eggplant": 0.55, "Milk": 0.5, "Egg": 0.28, "Meat": 0.7}


def sized(parts, factor):
    return [{**p, "position": [round(v * factor, 4) for v in p["position"]],
             "scale": [round(v * factor, 4) for v in p["scale"]]} for p in parts]


def write(path, data):
    kit.write(path, data, indent=2)


def rgb(color):
    return [round(c / 255, 4) for c in color]


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else "content")
    for name, color in DETAILS.items():
        write(root / "Materials/Food" / f"{name}.json", {"color": list(color) + [1]})
    for name, (folder, color) in FOODS.items():
        parts, details, radius = MODELS[name]
        factor = SIZE.get(name, 1.0)
        parts, radius = sized(parts, factor), round(radius * factor, 4)
        write(root / "Meshes/Food" / f"{name}.json", {"parts": parts})
        write(root / "Materials/Food" / f"{name}.json", {"color": rgb(color) + [1]})
        # A see-through unlit column in the food's colour, over each drop area.
        write(root / "Materials/LightBeam" / f"LightBeam{name}.json",
              {"color": rgb(color) + [0.45], "unlit": True, "transparent": True})
        components = [
            # Fruit hangs solid and still until its tree drops it; fields and animals make
            # their items solid and add a body when they throw them out.
            {"type": "SphereCollider", "Radius": radius, "IsTrigger": folder != "Fruits"},
        ]
        if folder == "Fruits":
            # Turning drag lets fallen fruit come to rest instead of spinning on the spot, which
            # would keep its whole heap awake in the physics.
            components.append({"type": "Rigidbody", "Mass": 1, "UseGravity": False, "AngularDrag": 2})
        components += [
            {"type": "FoodController"},
            # Fruit stays solid when the crown it hangs in fades out of the camera's way, so it
            # is seen hanging there, not taken for fruit on the ground.
            {"type": "MeshRenderer", "Mesh": f"Meshes/Food/{name}",
             "Materials": [f"Materials/Food/{name}"] + [f"Materials/Food/{d}" for d in details],
             **({"KeepOpaque": True} if folder == "Fruits" else {})},
            # Gone while the item hangs on its tree or rides in a basket.
            {"type": "BlobShadow", "Radius": round(radius * 1.3, 4), "Opacity": 0.3, "FadeHeight": 1.6},
        ]
        write(root / "Prefabs" / folder / f"{name}.json", {"name": name, "tag": "Food", "components": components})


if __name__ == "__main__":
    main()
