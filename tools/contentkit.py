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


def mirrored(primitive, position, scale, submesh=0, rotation=None, segments=None):
    """A part on the right (+x) and its mirror image on the left, left first: the left one's x,
    and its turns about y and z, change sign."""
    x, y, z = position
    left_rotation = None
    if rotation:
        rx, ry, rz = rotation
        left_rotation = [rx, -ry if ry else ry, -rz if rz else rz]
    return [part(primitive, [-x, y, z], scale, submesh, left_rotation, segments),
            part(primitive, position, scale, submesh, rotation, segments)]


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
