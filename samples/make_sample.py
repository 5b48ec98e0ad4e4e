#!/usr/bin/env python3
"""Draws Quarle's sample image: a shaded beach ball on black, 100 x 80 pixels, 8 bits a
pixel with a 256-colour table, written as a Windows 3.x BMP file.

    python3 samples/make_sample.py samples/beachball.bmp
"""
import math
import struct
import sys

WIDTH, HEIGHT = 100, 80
SHADES = 40  # shades of each stripe colour
STRIPES = [(230, 40, 40), (250, 250, 245), (40, 110, 230), (250, 200, 30), (40, 180, 80), (250, 250, 245)]


def palette():
    colours = [(0, 0, 0)]
    for red, green, blue in STRIPES:
        for shade in range(SHADES):
            light = 0.25 + 0.75 * shade / (SHADES - 1)
            colours.append((round(red * light), round(green * light), round(blue * light)))
    colours += [(0, 0, 0)] * (256 - len(colours))
    return colours


def pixel(x, y):
    """Palette index of pixel (x, y), y counted from the top."""
    cx, cy, radius = WIDTH / 2, HEIGHT / 2, 37.5
    dx, dy = (x + 0.5 - cx) / radius, (y + 0.5 - cy) / radius
    if dx * dx + dy * dy > 1:
        return 0
    dz = math.sqrt(1 - dx * dx - dy * dy)
    # The ball is turned a little towards the viewer, so that its stripes meet at a pole.
    tilt = 0.5
    ty = dy * math.cos(tilt) - dz * math.sin(tilt)
    tz = dy * math.sin(tilt) + dz * math.cos(tilt)
    stripe = int((math.atan2(ty, dx) + math.pi) / (2 * math.pi) * len(STRIPES)) % len(STRIPES)
    if tz < -0.85:  # the cap at the pole
        stripe = 1
    light = max(0.0, -0.45 * dx - 0.55 * dy + 0.70 * dz)
    shade = min(SHADES - 1, int(light * SHADES))
    return 1 + stripe * SHADES + shade


def bmp():
    row_size = (WIDTH + 3) & ~3
    bits = bytearray()
    for y in reversed(range(HEIGHT)):
        row = bytes(pixel(x, y) for x in range(WIDTH))
        bits += row + bytes(row_size - WIDTH)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette())
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 0, len(bits), 2835, 2835, 256, 0)
    return header + info + table + bytes(bits)


if __name__ == "__main__":
    with open(sys.argv[1] if len(sys.argv) > 1 else "beachball.bmp", "wb") as out:
        out.write(bmp())
