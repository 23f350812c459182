#!/usr/bin/env python3
"""Writes the picture resource of the cell-text tests: logo.bmp, a 24-bit 20 x 30 image, red above a
blue bottom row."""
import struct
import sys

WIDTH, HEIGHT = 20, 30
stride = (WIDTH * 3 + 3) // 4 * 4
red = struct.pack("<BBB", 0, 0, 255) * WIDTH
blue = struct.pack("<BBB", 255, 0, 0) * WIDTH
rows = [red] * (HEIGHT - 1) + [blue]
pixels = b"".join(row.ljust(stride, b"\0") for row in reversed(rows))  # bottom-up
offset = 14 + 40
header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 0, 0, 0, 0)
with open(sys.argv[1] + "/logo.bmp", "wb") as f:
    f.write(header + info + pixels)
