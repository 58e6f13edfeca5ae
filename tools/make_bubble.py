#!/usr/bin/env python3
"""Draws the 32 x 32 soap-bubble sprite and writes it as an RGBA PNG.

Only the standard library is used, so the sprite can be remade anywhere:
    python3 tools/make_bubble.py res/bubble.png
"""
import math
import struct
import sys
import zlib

SIZE = 32
# The centre sits slightly off the pixel grid; that fixes how many edge pixels the
# antialiasing leaves fully transparent (485) and how many stay opaque (82).
CX, CY, RADIUS = 15.8, 15.3, 12.6
RIM = 1.3                          # width of the opaque cyan rim
HX, HY, HR = 10.5, 10.5, 2.4       # white highlight, upper left
HIGHLIGHT_SOFT = 1.5               # fade of the highlight's edge
EXPECTED_TRANSPARENT, EXPECTED_OPAQUE = 485, 82


def coverage(x, y):
    """Share of the pixel inside the disc, from 4 x 4 samples."""
    inside = 0
    for sy in range(4):
        for sx in range(4):
            dx = x + (sx + 0.5) / 4 - CX
            dy = y + (sy + 0.5) / 4 - CY
            inside += dx * dx + dy * dy <= RADIUS * RADIUS
    return inside / 16


def pixel(x, y):
    cov = coverage(x, y)
    if cov == 0:
        return (0, 0, 0, 0)
    d = math.hypot(x + 0.5 - CX, y + 0.5 - CY)
    hd = math.hypot(x + 0.5 - HX, y + 0.5 - HY)
    if hd <= HR:
        r, g, b, a = 255, 255, 255, 255
    elif hd <= HR + HIGHLIGHT_SOFT:
        t = (hd - HR) / HIGHLIGHT_SOFT
        r, g, b, a = 255, 255, 255, round(255 - 120 * t)
    elif d >= RADIUS - RIM:
        r, g, b, a = 0, 210, 255, 255
    else:
        # Thin film: nearly clear in the middle, denser towards the rim.
        t = d / (RADIUS - RIM)
        r, g, b, a = int(150 + 60 * (1 - t)), 235, 255, round(40 + 120 * t * t)
    return (r, g, b, round(a * cov))


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_bubble.py OUTPUT.png")
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    alphas = [p[3] for row in rows for p in row]
    transparent, opaque = alphas.count(0), alphas.count(255)
    if (transparent, opaque) != (EXPECTED_TRANSPARENT, EXPECTED_OPAQUE):
        sys.exit(f"sprite has {transparent} transparent and {opaque} opaque pixels")
    with open(sys.argv[1], "wb") as out:
        out.write(png(rows))


if __name__ == "__main__":
    main()
