"""What every content tool writes: JSON files, mesh parts and scene objects.

The tools import it from their own folder (`import contentkit as kit`).
"""
import json


def write(path, data, indent=1):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=indent) + "\n")


def part(primitive, position, scale, submesh=0, rotation=None, segments=None):
    """One primitive of a mesh file, in the model's units, drawn with material slot `submesh`."""
    p = {"primitive": primitive, "position": position, "scale": scale, "submesh": submesh}
    if rotation:
        p["rotation"] = rotation
    if segments:
        p["segments"] = segments
    return p


def obj(name, components=None, children=None, tag=None, **extra):
    """A scene object; what is not given is left out of the file."""
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    o.update(extra)
    return o
