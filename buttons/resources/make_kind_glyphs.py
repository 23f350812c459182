#!/usr/bin/env python3
"""Draws the glyphs of the bitmap button's standard kinds into 8-bit BMP files and writes the resource
script that links them as BKCOMMON_OK .. BKCOMMON_ALL.

Each glyph is 32 x 16 pixels holding two 16 x 16 frames: the picture, then its disabled look (an embossed
grey silhouette). The background is olive, so the bottom-left pixel names the transparent colour.

Usage: make_kind_glyphs.py <output folder>
"""
import math
import os
import struct
import sys

OLIVE = (128, 128, 0)
PALETTE = [OLIVE, (0, 0, 0), (255, 255, 255), (128, 128, 128), (0, 128, 0), (0, 160, 0), (192, 0, 0),
           (255, 0, 0), (0, 0, 128), (0, 0, 255), (0, 128, 128), (255, 255, 0), (64, 64, 64)]
BACK, BLACK, WHITE, GREY, GREEN, LIGHT_GREEN, DARK_RED, RED, NAVY, BLUE, TEAL, YELLOW, DARK = range(13)
SIZE = 16


class Frame:
    def __init__(self):
        self.pixels = [[BACK] * SIZE for _ in range(SIZE)]

    def put(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.pixels[y][x] = colour

    def line(self, points, colour, width=1):
        """A polyline of round-ended strokes width pixels thick."""
        r = (width - 1) / 2
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            steps = int(max(abs(x1 - x0), abs(y1 - y0), 1) * 4)
            for i in range(steps + 1):
                cx, cy = x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps
                for y in range(SIZE):
                    for x in range(SIZE):
                        if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 0.25:
                            self.put(x, y, colour)

    def disc(self, cx, cy, radius, colour, ring=None):
        """A filled circle, optionally with a ring of another colour."""
        for y in range(SIZE):
            for x in range(SIZE):
                d = math.hypot(x - cx, y - cy)
                if d <= radius:
                    self.put(x, y, ring if ring is not None and d > radius - 1.2 else colour)

    def box(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, colour)

    def arc(self, cx, cy, radius, start, end, colour, width=2):
        points = []
        for i in range(25):
            a = math.radians(start + (end - start) * i / 24)
            points.append((cx + radius * math.cos(a), cy - radius * math.sin(a)))
        self.line(points, colour, width)


def check(f, dx=0, colour=GREEN):
    f.line([(2 + dx, 8), (6 + dx, 12), (13 + dx, 3)], colour, 3)


def draw(kind):
    f = Frame()
    if kind in ("OK", "YES"):
        check(f)
    elif kind == "ALL":
        check(f, -2, LIGHT_GREEN)
        check(f, 2)
    elif kind == "CANCEL":
        f.line([(3, 3), (12, 12)], RED, 3)
        f.line([(12, 3), (3, 12)], RED, 3)
    elif kind == "NO":
        f.disc(7.5, 7.5, 7, BACK, RED)
        f.disc(7.5, 7.5, 6, BACK, RED)
        f.line([(3, 12), (12, 3)], RED, 2)
    elif kind == "ABORT":
        f.disc(7.5, 7.5, 7.3, RED, DARK_RED)
        f.line([(5, 5), (10, 10)], WHITE, 2)
        f.line([(10, 5), (5, 10)], WHITE, 2)
    elif kind == "HELP":
        f.arc(7.5, 5, 3.5, 160, -60, NAVY, 2)
        f.line([(8.5, 8), (7.5, 10)], NAVY, 2)
        f.box(6, 12, 9, 15, NAVY)
    elif kind == "CLOSE":
        f.box(4, 1, 13, 15, TEAL)
        f.box(5, 2, 12, 14, DARK)
        f.box(5, 2, 11, 14, TEAL)
        f.box(9, 8, 11, 10, YELLOW)
    elif kind == "RETRY":
        f.arc(7, 8.5, 5, 90, 355, GREEN, 2)
        f.line([(9, 7), (12, 4), (15, 7)], GREEN, 2)
    elif kind == "IGNORE":
        f.line([(1, 8), (13, 8)], BLUE, 2)
        f.line([(9, 4), (13, 8), (9, 12)], BLUE, 2)
    else:
        raise ValueError(kind)
    return f


def disabled(f):
    """The picture's shape embossed: white one pixel down-right, grey on top; white details stay holes."""
    shape = [(x, y) for y in range(SIZE) for x in range(SIZE) if f.pixels[y][x] not in (BACK, WHITE)]
    d = Frame()
    for x, y in shape:
        d.put(x + 1, y + 1, WHITE)
    for x, y in shape:
        d.put(x, y, GREY)
    return d


def write_bmp(path, frames):
    width, height = SIZE * len(frames), SIZE
    stride = (width + 3) // 4 * 4
    colours = 256
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    table += b"\0" * (4 * colours - len(table))
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up
        row = bytes(frame.pixels[y][x] for frame in frames for x in range(SIZE))
        rows.append(row + b"\0" * (stride - width))
    pixels = b"".join(rows)
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 2835, 2835, colours, 0)
    with open(path, "wb") as out:
        out.write(header + info + table + pixels)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    lines = []
    for kind in ("OK", "CANCEL", "HELP", "YES", "NO", "CLOSE", "ABORT", "RETRY", "IGNORE", "ALL"):
        picture = draw(kind)
        path = os.path.join(folder, "bkcommon_%s.bmp" % kind.lower())
        write_bmp(path, [picture, disabled(picture)])
        lines.append('BKCOMMON_%s BITMAP "%s"\n' % (kind, path.replace("\\", "/")))
    with open(os.path.join(folder, "BkKindGlyphs.rc"), "w") as rc:
        rc.writelines(lines)


if __name__ == "__main__":
    main()
