#!/usr/bin/env python3
"""Writes the skinned system menu's glyph strip: four 16 x 16 monochrome images side by side (Restore,
Maximize, Minimize, Close), black on white; white is the image list's mask colour.
Usage: make_menu_glyphs.py OUTPUT.bmp"""
import struct
import sys

WIDTH, HEIGHT = 64, 16


def glyphs():
    ink = set()

    def box(x0, y0, x1, y1, title=True):
        for x in range(x0, x1 + 1):
            ink.add((x, y0))
            ink.add((x, y1))
            if title:
                ink.add((x, y0 + 1))
        for y in range(y0, y1 + 1):
            ink.add((x0, y))
            ink.add((x1, y))

    # Restore: two overlapping windows.
    box(6, 3, 12, 9)
    box(3, 6, 9, 12)
    # Maximize: one window.
    box(16 + 3, 3, 16 + 12, 12)
    # Minimize: a bar at the bottom.
    for x in range(32 + 4, 32 + 11):
        ink.add((x, 11))
        ink.add((x, 12))
    # Close: a cross.
    for i in range(8):
        for dx in (0, 1):
            ink.add((48 + 4 + i + dx, 4 + i))
            ink.add((48 + 11 - i + dx, 4 + i))
    return ink


def write_bmp(path, ink):
    stride = ((WIDTH + 31) // 32) * 4
    rows = []
    for y in reversed(range(HEIGHT)):
        row = bytearray(stride)
        for x in range(WIDTH):
            if (x, y) not in ink:  # bit 1 is the second palette entry, white
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    pixels = b"".join(rows)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 1, 0, len(pixels), 2835, 2835, 2, 2)
    with open(path, "wb") as out:
        out.write(header + info + palette + pixels)


if __name__ == "__main__":
    write_bmp(sys.argv[1], glyphs())
