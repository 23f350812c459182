#!/usr/bin/env python3
"""Writes the bitmap resources of the graphics tests: a 24-bit 4 x 2 image (top row red, green, blue,
white; bottom row black) and a 1-bit 8 x 2 image with a custom two-colour table (top row set)."""
import struct
import sys


def bmp(width, height, bits, colors, rows):
    stride = (width * bits + 31) // 32 * 4
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colors)
    pixels = b"".join(row.ljust(stride, b"\0") for row in reversed(rows))  # bottom-up
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 0, 0, len(colors), 0)
    return header + info + table + pixels


def rgb(*pixels):
    return b"".join(struct.pack("<BBB", b, g, r) for r, g, b in pixels)


out = sys.argv[1]
with open(out + "/colors24.bmp", "wb") as f:
    f.write(bmp(4, 2, 24, [], [rgb((255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)), rgb(*[(0, 0, 0)] * 4)]))
with open(out + "/mono.bmp", "wb") as f:
    f.write(bmp(8, 2, 1, [(0, 0, 128), (255, 255, 0)], [b"\xff", b"\x00"]))
