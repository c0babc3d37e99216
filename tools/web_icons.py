#!/usr/bin/env python3
"""Draws the page's raster icons (web/icon-192.png, web/icon-512.png, web/icon-maskable-512.png)
from the same shapes as web/icon.svg: a balloon on a rounded square. The maskable one fills the
square and keeps the balloon inside the central safe circle that launchers crop to.
    python3 tools/web_icons.py"""
import os
import struct
import zlib

BACKGROUND = (0x2B, 0x31, 0x70)
BALLOON = (0xFF, 0xCC, 0x33)
SHINE = (0xFF, 0xFF, 0xFF)


def shapes(maskable):
    """The icon in the SVG's 512 units: (test(x, y) -> bool, colour, opacity), painted in order."""
    # Maskable: no corners, and the balloon scaled about the centre to fit the 40% safe radius.
    k, cx, cy = (0.72, 256.0, 256.0) if maskable else (1.0, 256.0, 256.0)

    def at(x, y):  # back to the unscaled drawing
        return cx + (x - cx) / k, cy + (y - cy) / k

    def rounded(x, y):
        if maskable:
            return True
        r = 96.0
        qx, qy = min(max(x, r), 512 - r), min(max(y, r), 512 - r)
        return (x - qx) ** 2 + (y - qy) ** 2 <= r * r

    def circle(ox, oy, r):
        return lambda x, y: (lambda u, v: (u - ox) ** 2 + (v - oy) ** 2 <= r * r)(*at(x, y))

    def knot(x, y):
        u, v = at(x, y)
        if v < 350 or v > 420:
            return False
        half = 20.0 * (v - 350) / 70.0
        return abs(u - 256) <= half

    return [(rounded, BACKGROUND, 1.0), (circle(256, 230, 120), BALLOON, 1.0), (knot, BALLOON, 1.0),
            (circle(216, 200, 28), SHINE, 0.7)]


def render(size, maskable, samples=4):
    layers = shapes(maskable)
    rows = []
    scale = 512.0 / size
    for py in range(size):
        row = bytearray([0])  # filter: none
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) * scale
                    y = (py + (sy + 0.5) / samples) * scale
                    cr = cg = cb = ca = 0.0
                    for test, colour, opacity in layers:
                        if test(x, y):
                            cr = cr * (1 - opacity) + colour[0] * opacity
                            cg = cg * (1 - opacity) + colour[1] * opacity
                            cb = cb * (1 - opacity) + colour[2] * opacity
                            ca = ca * (1 - opacity) + opacity
                    # Colours are premultiplied while summing, so a soft edge keeps its colour.
                    r, g, b, a = r + cr, g + cg, b + cb, a + ca
            n = samples * samples
            alpha = a / n
            if alpha > 0:
                row += bytes([round(r / n / alpha), round(g / n / alpha), round(b / n / alpha), round(alpha * 255)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return png(size, size, b"".join(rows))


def png(w, h, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    web = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web")
    for name, size, maskable in (("icon-192.png", 192, False), ("icon-512.png", 512, False),
                                 ("icon-maskable-512.png", 512, True)):
        with open(os.path.join(web, name), "wb") as f:
            f.write(render(size, maskable))


if __name__ == "__main__":
    main()
