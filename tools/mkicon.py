#!/usr/bin/env python3
"""Draws the program icon of the desktop program: a base unit with its antenna sending, on a
blue rounded square. Writes resources/icons/vonnet-48.png, -128.png and -256.png (RGBA).

Python 3, standard library only. Each pixel is the average of SAMPLES x SAMPLES points, so
that edges are smooth at every size; the output is the same on every run.

    python3 tools/mkicon.py [--out DIR]
"""

import argparse
import math
import os
import struct
import zlib

SIZES = (48, 128, 256)
SAMPLES = 4

BLUE_TOP = (0x2F, 0x7B, 0xD6)
BLUE_BOTTOM = (0x12, 0x3E, 0x86)
WHITE = (0xFF, 0xFF, 0xFF)
PANEL = (0x1B, 0x2A, 0x41)
GREEN = (0x3C, 0xD0, 0x6E)
AMBER = (0xF5, 0xB4, 0x2A)


def in_rounded_rect(x, y, left, top, right, bottom, radius):
    if x < left or x > right or y < top or y > bottom:
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def in_circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


# The antenna's tip, where the waves start.
TIP_X, TIP_Y = 0.68, 0.30


def on_wave(x, y, radius, width=0.045, spread=50):
    """A ring segment round the antenna's tip, on its right and its left, `spread` degrees
    either side of the horizontal."""
    if abs(math.hypot(x - TIP_X, y - TIP_Y) - radius) > width / 2:
        return False
    angle = abs(math.degrees(math.atan2(TIP_Y - y, x - TIP_X)))
    return angle <= spread or angle >= 180 - spread


def layers(x, y):
    """The colour layers covering the point, bottom first: (colour, opacity)."""
    out = []
    if not in_rounded_rect(x, y, 0.04, 0.04, 0.96, 0.96, 0.18):
        return out
    out.append((mix(BLUE_TOP, BLUE_BOTTOM, (y - 0.04) / 0.92), 1.0))
    # Radio waves on both sides of the tip.
    for radius, opacity in ((0.10, 0.95), (0.17, 0.7), (0.24, 0.45)):
        if on_wave(x, y, radius):
            out.append((WHITE, opacity))
    # The antenna and its tip.
    if 0.655 <= x <= 0.705 and TIP_Y <= y <= 0.56:
        out.append((WHITE, 1.0))
    if in_circle(x, y, TIP_X, TIP_Y, 0.045):
        out.append((WHITE, 1.0))
    # The base unit: a white case with a dark panel and two lamps.
    if in_rounded_rect(x, y, 0.18, 0.54, 0.82, 0.86, 0.06):
        out.append((WHITE, 1.0))
        if in_rounded_rect(x, y, 0.25, 0.61, 0.58, 0.79, 0.025):
            out.append((PANEL, 1.0))
        if in_circle(x, y, 0.67, 0.66, 0.035):
            out.append((GREEN, 1.0))
        if in_circle(x, y, 0.67, 0.76, 0.035):
            out.append((AMBER, 1.0))
    return out


def mix(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def pixel(px, py, size):
    """Premultiplied sums over the samples of one pixel, returned as straight RGBA bytes."""
    r = g = b = a = 0.0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) / size
            y = (py + (sy + 0.5) / SAMPLES) / size
            cr = cg = cb = ca = 0.0
            for colour, opacity in layers(x, y):
                # "over" in premultiplied form
                cr = colour[0] * opacity + cr * (1 - opacity)
                cg = colour[1] * opacity + cg * (1 - opacity)
                cb = colour[2] * opacity + cb * (1 - opacity)
                ca = opacity + ca * (1 - opacity)
            r, g, b, a = r + cr, g + cg, b + cb, a + ca
    n = SAMPLES * SAMPLES
    if a == 0:
        return (0, 0, 0, 0)
    return (
        round(r / a),
        round(g / a),
        round(b / a),
        round(255 * a / n),
    )


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def draw(size):
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            row.extend(pixel(px, py, size))
        rows.append(row)
    return png(size, rows)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument(
        "--out", default=os.path.join(here, os.pardir, "resources", "icons"), help="folder"
    )
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for size in SIZES:
        path = os.path.join(args.out, "vonnet-%d.png" % size)
        with open(path, "wb") as f:
            f.write(draw(size))
        print(os.path.normpath(path))


if __name__ == "__main__":
    main()
