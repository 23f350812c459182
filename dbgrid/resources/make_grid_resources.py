#!/usr/bin/env python3
"""Writes the grid's small pictures and cursors (indicator arrows, edit and insert marks, multi-select
marks, sort markers; column-select and record-select cursors) as .bmp and .cur files, and the .rc file
that names them, into the folder given."""
import struct
import sys
from pathlib import Path

WHITE, BLACK, TEAL, MAGENTA = (255, 255, 255), (0, 0, 0), (0, 128, 128), (255, 0, 255)


def bmp(pixels, background):
    """A 24-bit bottom-up bitmap of rows of strings: '#' black, '.' background."""
    height, width = len(pixels), len(pixels[0])
    stride = (width * 3 + 3) & ~3
    data = b""
    for row in reversed(pixels):
        line = b""
        for c in row:
            r, g, b = BLACK if c == "#" else background
            line += bytes((b, g, r))
        data += line + b"\0" * (stride - len(line))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + 40 + len(data), 0, 0, 54) + header + data


def cur(pixels, hotspot):
    """A 32 x 32 monochrome cursor: '#' black, 'o' white, '.' transparent."""
    size = 32
    rows = [row.ljust(size, ".") for row in pixels] + ["." * size] * (size - len(pixels))
    xor, and_ = b"", b""
    for row in reversed(rows):
        x_bits = a_bits = 0
        for i, c in enumerate(row):
            bit = 1 << (31 - i)
            if c == ".":
                a_bits |= bit
            elif c == "o":
                x_bits |= bit
        xor += struct.pack(">I", x_bits)
        and_ += struct.pack(">I", a_bits)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = header + palette + xor + and_
    entry = struct.pack("<BBBBHHII", size, size, 2, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return struct.pack("<HHH", 0, 2, 1) + entry + image


ARROW = ["..........", "..#.......", "..##......", "..###.....", "..####....", "..###.....", "..##......",
         "..#.......", "..........", ".........."]
EDIT = ["..........", "......#...", ".....#.#..", "....#.#...", "...#.#....", "..#.#.....", ".#.#......",
        ".##.......", ".###......", ".........."]
INSERT = ["..........", "....#.....", ".#..#..#..", "..#.#.#...", "...###....", "#########.", "...###....",
          "..#.#.#...", ".#..#..#..", "....#....."]
DOT = ["..........", "..........", "..........", "....##....", "...####...", "...####...", "....##....",
       "..........", "..........", ".........."]
MULTI_ARROW = ["..........", "#.........", "##........", "###.......", "####..##..", "###..####.", "##...####.",
               "#.....##..", "..........", ".........."]
WIDE_ARROW = ["..........", ".#........", ".##.......", ".###......", ".####.....", ".#####....", ".####.....",
              ".###......", ".##.......", ".#........"]
SORT_DOWN = ["...........", ".#########.", "..#######..", "...#####...", "....###....", ".....#.....",
             "...........", "..........."]
SORT_UP = list(reversed(SORT_DOWN))

DOWN_CURSOR = ["...o...", "...#...", "...#...", "...#...", "...#...", "#######", ".#####.", "..###..", "...#..."]
RIGHT_CURSOR = ["....#....", "....##...", "....###..", "#########", "#########", "....###..", "....##...",
                "....#...."]
LEFT_CURSOR = [row[::-1] for row in RIGHT_CURSOR]


def main(out):
    out = Path(out)
    out.mkdir(parents=True, exist_ok=True)
    bitmaps = {"DBGARROWGX": (ARROW, WHITE), "DBEDITGX": (EDIT, WHITE), "DBINSERTGX": (INSERT, WHITE),
               "DBMULTIDOTGX": (DOT, WHITE), "DBMULTIARROWGX": (MULTI_ARROW, WHITE),
               "DBGARROWGXW": (WIDE_ARROW, TEAL), "DBSMDOWNGX": (SORT_DOWN, MAGENTA), "DBSMUPGX": (SORT_UP, MAGENTA)}
    cursors = {"DOWNCURGX": (DOWN_CURSOR, (3, 8)), "RIGHTCURGX": (RIGHT_CURSOR, (8, 4)),
               "LEFTCURGX": (LEFT_CURSOR, (0, 4))}
    lines = []
    for name, (pixels, background) in bitmaps.items():
        (out / f"{name}.bmp").write_bytes(bmp(pixels, background))
        lines.append(f'{name} BITMAP "{(out / name).as_posix()}.bmp"')
    for name, (pixels, hotspot) in cursors.items():
        (out / f"{name}.cur").write_bytes(cur(pixels, hotspot))
        lines.append(f'{name} CURSOR "{(out / name).as_posix()}.cur"')
    (out / "DbGridResources.rc").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
