"""The game's icon drawn by our own code: a red glove on the ring's dark blue, full bleed.

The glove keeps inside the middle 80% circle, so the icon still reads when a launcher cuts it to
a circle or a rounded square (a maskable icon)."""

import math
import struct
import zlib

BACKGROUND = (0x1B, 0x1F, 0x3A)
GLOVE = (0xD3, 0x2F, 0x2F)
CUFF = (0xF4, 0xF4, 0xF8)
SHINE = (0xEF, 0x6C, 0x6C)


def _circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def _box(x, y, cx, cy, hw, hh, radius):
    qx = abs(x - cx) - hw + radius
    qy = abs(y - cy) - hh + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


# Shapes in unit coordinates (0..1 across the icon), painted in order: (signed distance, colour).
def _shapes(x, y):
    fist = min(_circle(x, y, 0.53, 0.42, 0.22), _box(x, y, 0.5, 0.52, 0.2, 0.12, 0.08))
    thumb = _circle(x, y, 0.31, 0.52, 0.085)
    shine = _circle(x, y, 0.6, 0.33, 0.055)
    cuff = _box(x, y, 0.5, 0.72, 0.17, 0.075, 0.03)
    return ((min(fist, thumb), GLOVE), (shine, SHINE), (cuff, CUFF))


def _pixel(px, py, size):
    # One pixel's colour, each shape's edge smoothed over a pixel by its distance.
    x = (px + 0.5) / size
    y = (py + 0.5) / size
    colour = BACKGROUND
    for distance, paint in _shapes(x, y):
        cover = min(max(0.5 - distance * size, 0.0), 1.0)
        if cover > 0.0:
            colour = tuple(round(c + (p - c) * cover) for c, p in zip(colour, paint))
    return colour


def _chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def icon_png(size):
    """The icon as the bytes of a size x size RGB PNG."""
    rows = bytearray()
    for py in range(size):
        rows.append(0)  # no filter
        for px in range(size):
            rows.extend(_pixel(px, py, size))
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) +
            _chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + _chunk(b"IEND", b""))
