#!/usr/bin/env python3
"""Draws the preview toolbar's 25 button images (16 x 16 each, side by side in a 400 x 16 24-bit bitmap)
and writes them as one gzip member, the form the report engine's resources unpack.

Usage: make_preview_buttons.py OUTPUT.gz

Image roles (the preview window's indexes): 0 open, 1 save, 2 print, 3 export, 4 find, 5 thumbnails,
6 page, 7 page settings, 8 first, 9 prior, 10 next, 11 last, 12 outline, 13 collapse, 14 expand,
15 zoom in, 16 zoom out, 17 whole page, 18 page width, 19 100%, 20 two pages, 21 edit page,
22 full screen, 23 e-mail, 24 PDF. The bottom-left pixel of each tile is the transparent colour.
"""
import gzip
import struct
import sys

W, H, N = 16, 16, 25
KEY = (255, 0, 255)  # transparent
INK = (0, 0, 0)
BLUE = (0, 64, 160)
GREY = (128, 128, 128)
WHITE = (255, 255, 255)
YELLOW = (240, 200, 40)
RED = (200, 30, 30)
GREEN = (0, 128, 0)

pixels = [[KEY] * (W * N) for _ in range(H)]


def put(tile, x, y, color):
    # The bottom-left pixel stays the key colour: the bitmap's transparent colour comes from it.
    if 0 <= x < W and 0 <= y < H and (x, y) != (0, H - 1):
        pixels[y][tile * W + x] = color


def rect(tile, x0, y0, x1, y1, color, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y in (y0, y1)
            if edge:
                put(tile, x, y, color)
            elif fill:
                put(tile, x, y, fill)


def line(tile, x0, y0, x1, y1, color):
    steps = max(abs(x1 - x0), abs(y1 - y0)) or 1
    for i in range(steps + 1):
        put(tile, round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), color)


def triangle(tile, tip_x, y0, y1, direction, color):
    """A filled triangle pointing left (-1) or right (+1) with its tip at tip_x."""
    mid, half = (y0 + y1) // 2, (y1 - y0) // 2
    for y in range(y0, y1 + 1):
        for d in range(abs(y - mid), half + 1):
            put(tile, tip_x - direction * d, y, color)


def page(tile, x0=3, y0=1, x1=12, y1=14):
    rect(tile, x0, y0, x1, y1, INK, WHITE)
    for y in range(y0 + 3, y1 - 1, 2):
        line(tile, x0 + 2, y, x1 - 2, y, GREY)


def magnifier(tile, sign=None):
    rect(tile, 2, 2, 9, 9, INK, WHITE)
    line(tile, 9, 9, 14, 14, INK)
    line(tile, 10, 9, 14, 13, INK)
    if sign:
        line(tile, 4, 5, 7, 5, INK)
        if sign == "+":
            line(tile, 5, 4, 5, 7, INK)
            line(tile, 6, 4, 6, 7, INK)


def arrows(tile, direction, bar):
    tip = 11 if direction > 0 else 4
    triangle(tile, tip, 3, 13, direction, BLUE)
    if bar:
        x = 12 if direction > 0 else 3
        line(tile, x, 3, x, 13, BLUE)


def draw():
    rect(0, 1, 4, 14, 13, INK, YELLOW)  # open: a folder
    rect(0, 1, 2, 6, 4, INK, YELLOW)
    rect(1, 1, 1, 14, 14, INK, BLUE)  # save: a disk
    rect(1, 4, 2, 11, 6, INK, WHITE)
    rect(1, 4, 10, 11, 14, INK, GREY)
    rect(2, 3, 1, 12, 6, INK, WHITE)  # print: a printer
    rect(2, 1, 6, 14, 12, INK, GREY)
    rect(2, 4, 10, 11, 14, INK, WHITE)
    page(3)  # export: a page with an arrow
    line(3, 8, 8, 15, 8, GREEN)
    line(3, 13, 6, 15, 8, GREEN)
    line(3, 13, 10, 15, 8, GREEN)
    magnifier(4)  # find
    for x, y in [(1, 1), (9, 1), (1, 9), (9, 9)]:  # thumbnails
        rect(5, x, y, x + 5, y + 5, INK, WHITE)
    page(6)
    page(7)  # page settings: a page with a corner mark
    rect(7, 9, 10, 14, 14, INK, RED)
    arrows(8, -1, True)  # first
    arrows(9, -1, False)  # prior
    arrows(10, 1, False)  # next
    arrows(11, 1, True)  # last
    for y in (2, 6, 10):  # outline: a tree
        rect(12, 6, y, 13, y + 2, INK, WHITE)
        line(12, 2, y + 1, 5, y + 1, INK)
    line(12, 2, 2, 2, 11, INK)
    rect(13, 3, 3, 12, 12, INK, WHITE)  # collapse: a box with a minus
    line(13, 5, 7, 10, 7, INK)
    rect(14, 3, 3, 12, 12, INK, WHITE)  # expand: a box with a plus
    line(14, 5, 7, 10, 7, INK)
    line(14, 7, 5, 7, 10, INK)
    magnifier(15, "+")
    magnifier(16, "-")
    page(17, 4, 2, 11, 13)  # whole page
    page(18, 1, 4, 14, 11)  # page width
    page(19)
    line(19, 5, 7, 10, 7, RED)
    page(20, 0, 2, 7, 13)  # two pages
    page(20, 8, 2, 15, 13)
    page(21)  # edit page: a page with a pencil
    line(21, 7, 13, 14, 6, RED)
    rect(22, 1, 2, 14, 13, INK, BLUE)  # full screen
    rect(22, 3, 4, 12, 11, INK, WHITE)
    rect(23, 1, 3, 14, 12, INK, WHITE)  # e-mail: an envelope
    line(23, 1, 3, 7, 8, INK)
    line(23, 14, 3, 8, 8, INK)
    page(24)  # PDF: a page with a red band
    rect(24, 3, 9, 12, 12, RED, RED)


def bmp_bytes():
    width = W * N
    rows = []
    for y in range(H - 1, -1, -1):  # bottom-up
        row = bytearray()
        for r, g, b in pixels[y]:
            row += bytes((b, g, r))
        while len(row) % 4:
            row += b"\0"
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + data


def main():
    draw()
    with open(sys.argv[1], "wb") as out:
        with gzip.GzipFile(filename="PreviewButtons.bmp", mode="wb", fileobj=out, mtime=0) as packed:
            packed.write(bmp_bytes())


if __name__ == "__main__":
    main()
