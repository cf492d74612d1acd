#!/usr/bin/env python3
"""Draws the game's flat icons (food icons and the settings icons) as PNG files, and the
program's own icon in the desktop's icon sizes.

Each icon is a short list of filled shapes described by signed distance functions, so edges
are anti-aliased without supersampling at any size. Standard library only.

    python3 tools/make_icons.py content/Images packaging/icons
    python3 tools/make_icons.py --web build/web/site     (the browser build's icons)
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 128


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    # Scaled-circle approximation; exact enough for icon edges.
    k = min(rx, ry)
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k


def box(cx, cy, hw, hh, radius=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return d


def segment(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def ring_arc(cx, cy, r, width, start_deg, end_deg):
    def d(x, y):
        ang = math.degrees(math.atan2(-(y - cy), x - cx))
        if start_deg <= ang <= end_deg:
            return abs(math.hypot(x - cx, y - cy) - r) - width / 2
        # Distance to the nearer end cap.
        ends = []
        for a in (start_deg, end_deg):
            ex = cx + r * math.cos(math.radians(a))
            ey = cy - r * math.sin(math.radians(a))
            ends.append(math.hypot(x - ex, y - ey) - width / 2)
        return min(ends)
    return d


def render(layers, size=SIZE):
    """layers: list of (sdf, (r, g, b)) painted back to front, drawn in a SIZE x SIZE space
    and sampled at size x size pixels."""
    units = SIZE / size
    rows = []
    for j in range(size):
        row = bytearray()
        for i in range(size):
            x, y = (i + 0.5) * units, (j + 0.5) * units
            r = g = b = a = 0.0
            for sdf, color in layers:
                cov = max(0.0, min(1.0, 0.5 - sdf(x, y) / units))
                if cov <= 0.0:
                    continue
                # "over" compositing with straight alpha
                na = cov + a * (1.0 - cov)
                r = (color[0] * cov + r * a * (1.0 - cov)) / na
                g = (color[1] * cov + g * a * (1.0 - cov)) / na
                b = (color[2] * cov + b * a * (1.0 - cov)) / na
                a = na
            row += bytes((round(r), round(g), round(b), round(a * 255)))
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    # Rows of RGBA bytes; most pictures are SIZE x SIZE, textures may be any size.
    header = struct.pack(">IIBBBBB", len(rows[0]) // 4, len(rows), 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    Path(path).write_bytes(png)


def shade(color, f):
    return tuple(max(0, min(255, int(c * f))) for c in color)


LEAF = (70, 160, 60)
STEM = (110, 70, 40)
WHITE = (250, 250, 245)
DARK = (60, 60, 70)

# Colours follow the food catalogue.
APPLE = (220, 40, 75)
ORANGE = (255, 120, 45)
PEAR = (255, 240, 75)
CHERRY = (255, 104, 104)
TOMATO = (220, 40, 75)
PUMPKIN = (255, 120, 45)
EGGPLANT = (118, 27, 109)
MILK = (118, 27, 109)
EGG = (92, 109, 183)
MEAT = (255, 104, 104)


def icons():
    yield "icon-apple", [
        (union(circle(50, 72, 34), circle(78, 72, 34)), APPLE),
        (circle(54, 60, 10), shade(APPLE, 1.25)),
        (segment(64, 42, 68, 22, 4), STEM),
        (ellipse(82, 26, 14, 7), LEAF),
    ]
    yield "icon-orange", [
        (circle(64, 70, 44), ORANGE),
        (circle(50, 56, 10), shade(ORANGE, 1.15)),
        (ellipse(74, 24, 14, 7), LEAF),
    ]
    yield "icon-pear", [
        (union(circle(64, 86, 32), circle(64, 50, 20), segment(64, 86, 64, 46, 18)), PEAR),
        (segment(64, 32, 60, 14, 4), STEM),
        (ellipse(76, 20, 11, 6), LEAF),
    ]
    yield "icon-cherry", [
        (segment(44, 84, 64, 24, 3), STEM),
        (segment(88, 88, 64, 24, 3), STEM),
        (circle(42, 92, 22), CHERRY),
        (circle(88, 96, 22), shade(CHERRY, 0.85)),
        (ellipse(76, 24, 14, 7), LEAF),
    ]
    yield "icon-tomato", [
        (ellipse(64, 74, 48, 38), TOMATO),
        (union(ellipse(52, 38, 14, 6), ellipse(76, 38, 14, 6), ellipse(64, 34, 6, 12)), LEAF),
        (circle(46, 64, 8), shade(TOMATO, 1.25)),
    ]
    yield "icon-pumpkin", [
        (union(ellipse(40, 76, 26, 34), ellipse(88, 76, 26, 34)), shade(PUMPKIN, 0.85)),
        (ellipse(64, 76, 28, 38), PUMPKIN),
        (box(64, 32, 6, 12, 3), STEM),
    ]
    yield "icon-eggplant", [
        (union(circle(78, 80, 30), segment(78, 80, 44, 40, 18)), EGGPLANT),
        (union(ellipse(42, 34, 16, 9), segment(40, 34, 28, 18, 4)), LEAF),
        (circle(70, 74, 7), shade(EGGPLANT, 1.5)),
    ]
    yield "icon-milk", [
        (union(box(64, 80, 28, 36, 8), box(64, 36, 14, 14, 4)), WHITE),
        (box(64, 22, 16, 6, 3), MILK),
        (box(64, 82, 28, 14, 0), MILK),
    ]
    yield "icon-egg", [
        (union(ellipse(64, 74, 36, 44), circle(64, 60, 32)), EGG),
        (ellipse(52, 56, 8, 12), shade(EGG, 1.4)),
    ]
    yield "icon-meat", [
        (segment(30, 98, 56, 72, 8), WHITE),
        (union(circle(22, 96, 9), circle(32, 108, 9)), WHITE),
        (ellipse(78, 52, 38, 32), MEAT),
        (ellipse(86, 46, 20, 14), shade(MEAT, 1.2)),
    ]
    speaker = union(box(34, 64, 12, 16, 2), segment(40, 64, 62, 36, 6), segment(40, 64, 62, 92, 6), box(56, 64, 8, 26, 0))
    yield "icon-sound-on", [
        (speaker, WHITE),
        (ring_arc(64, 64, 22, 7, -45, 45), WHITE),
        (ring_arc(64, 64, 38, 7, -45, 45), WHITE),
    ]
    yield "icon-sound-off", [
        (speaker, WHITE),
        (segment(78, 48, 108, 80, 5), WHITE),
        (segment(108, 48, 78, 80, 5), WHITE),
    ]
    phone = subtract(box(64, 64, 22, 38, 6), box(64, 62, 15, 28, 2))
    yield "icon-vibrate-on", [
        (phone, WHITE),
        (union(segment(28, 44, 28, 84, 4), segment(16, 52, 16, 76, 4)), WHITE),
        (union(segment(100, 44, 100, 84, 4), segment(112, 52, 112, 76, 4)), WHITE),
    ]
    yield "icon-vibrate-off", [
        (phone, WHITE),
        (segment(24, 24, 104, 104, 5), WHITE),
    ]


def checker(x0, y0, cell, columns, rows_):
    """A checkered flag: negative inside the dark cells of a columns x rows_ grid."""
    def d(x, y):
        u, v = (x - x0) / cell, (y - y0) / cell
        if not (0 <= u < columns and 0 <= v < rows_):
            return cell
        edge = min(u % 1, 1 - u % 1, v % 1, 1 - v % 1) * cell
        return -edge if (int(u) + int(v)) % 2 == 0 else edge
    return d


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


SKY = (120, 196, 240)
GRASS = (96, 172, 64)
TRACK = (214, 168, 104)

# The program's icon: a red apple racing past the finish flag, on a sky and grass tile.
APP_ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def app_icon():
    tile = box(64, 64, 60, 60, 22)
    flag = box(98, 36, 18, 12, 0)
    return [
        (tile, SKY),
        (intersect(tile, circle(64, 210, 140)), GRASS),
        (intersect(tile, ellipse(64, 126, 70, 30)), TRACK),
        (segment(80, 22, 80, 84, 3), DARK),
        (flag, WHITE),
        (intersect(flag, checker(80, 24, 6, 6, 4)), DARK),
        (union(circle(48, 78, 30), circle(72, 78, 30)), APPLE),
        (circle(46, 68, 9), shade(APPLE, 1.3)),
        (segment(60, 52, 64, 36, 4), STEM),
        (ellipse(76, 40, 12, 6), LEAF),
    ]


def scaled(layers, factor):
    """The layers shrunk by factor about the middle of the drawing space."""
    c = SIZE / 2
    return [(lambda x, y, sdf=sdf: sdf(c + (x - c) / factor, c + (y - c) / factor) * factor, colour)
            for sdf, colour in layers]


def write_ico(path, png_path, size):
    """An icon file holding one PNG, which every browser reads."""
    png = Path(png_path).read_bytes()
    header = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(png), 22)
    Path(path).write_bytes(header + png)


def web_icons(out):
    """The installed web app's icons: the program's icon at 192 and 512, a maskable one (full
    bleed, its picture inside the middle 80 % that a phone's mask keeps), a full-bleed 180 for
    phones that round the corners themselves, and a 32 favicon."""
    out.mkdir(parents=True, exist_ok=True)
    full_bleed = [(box(64, 64, 80, 80), SKY), (circle(64, 210, 140), GRASS)]
    for name, layers, size in [("icon-192", app_icon(), 192), ("icon-512", app_icon(), 512),
                               ("icon-maskable-512", full_bleed + scaled(app_icon()[1:], 0.8), 512),
                               ("apple-touch-icon", full_bleed + scaled(app_icon()[1:], 0.9), 180),
                               ("favicon-32", app_icon(), 32)]:
        write_png(out / f"{name}.png", render(layers, size))
    write_ico(out / "favicon.ico", out / "favicon-32.png", 32)
    (out / "favicon-32.png").unlink()


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--web":
        web_icons(Path(sys.argv[2]))
        return
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "content/Images")
    out.mkdir(parents=True, exist_ok=True)
    for name, layers in icons():
        write_png(out / f"{name}.png", render(layers))
        print(out / f"{name}.png")
    themes = Path(sys.argv[2] if len(sys.argv) > 2 else "packaging/icons")
    for size in APP_ICON_SIZES:
        folder = themes / "hicolor" / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        write_png(folder / "farmrace.png", render(app_icon(), size))
        print(folder / "farmrace.png")


if __name__ == "__main__":
    main()
