#!/usr/bin/env python3
"""Draws the report engine's three cursors as 32 x 32 monochrome .cur files: pgdHAND (the open hand that
drags pages in the preview, the preview's default cursor), pgdZOOM (a magnifier) and pgdFORMAT (a brush).

Usage: make_cursors.py OUTPUT_FOLDER

In the pictures '#' is black, '.' white and a blank transparent.
"""
import os
import struct
import sys

SIZE = 32

HAND = [
    "       ##                ",
    "    ## #..###            ",
    "   #..##..#..#           ",
    "   #..##..#..# #         ",
    "    #..#..#..##.#        ",
    "    #..#..#..#..#        ",
    "  ## #.......#..#        ",
    " #..##..........#        ",
    " #...#.........#         ",
    "  #............#         ",
    "   #...........#         ",
    "   #..........#          ",
    "    #.........#          ",
    "     #.......#           ",
    "      #......#           ",
    "      #......#           ",
    "      ########           ",
]

ZOOM = [
    "    #####                ",
    "  ##.....##              ",
    " #.........#             ",
    " #....#....#             ",
    "#.....#.....#            ",
    "#.....#.....#            ",
    "#..#######..#            ",
    "#.....#.....#            ",
    "#.....#.....#            ",
    " #....#....#             ",
    " #.........#             ",
    "  ##.....####            ",
    "    #####.###            ",
    "          .###           ",
    "           .###          ",
    "            .###         ",
    "             .##         ",
]

FORMAT = [
    "#                        ",
    "##                       ",
    "#.#                      ",
    "#..#                     ",
    "#...#                    ",
    "#....#      ########     ",
    "#.....#     #......##    ",
    "#......#    #......#.#   ",
    "#.......#   #......#.#   ",
    "#....#####  ########.#   ",
    "#..#..#      #......#    ",
    "#.# #..#      ##..##     ",
    "##  #..#        #.#      ",
    "#    #..#       #.#      ",
    "     #..#       #.#      ",
    "      ##        #.#      ",
    "                ###      ",
]

CURSORS = {"pgdHAND": (HAND, (9, 8)), "pgdZOOM": (ZOOM, (6, 6)), "pgdFORMAT": (FORMAT, (0, 0))}


def cursor_bytes(art, hotspot):
    rows = [line.ljust(SIZE)[:SIZE] for line in art] + [" " * SIZE] * (SIZE - len(art))
    # Both masks run bottom-up; AND 1 keeps the screen, XOR 1 makes a pixel white.
    xor = b"".join(struct.pack(">I", sum(1 << (31 - x) for x, c in enumerate(row) if c == ".")) for row in reversed(rows))
    mask = b"".join(struct.pack(">I", sum(1 << (31 - x) for x, c in enumerate(row) if c == " ")) for row in reversed(rows))
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, len(xor) + len(mask), 0, 0, 2, 0)
    colors = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    image = info + colors + xor + mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return directory + entry + image


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, (art, hotspot) in CURSORS.items():
        with open(os.path.join(folder, name + ".cur"), "wb") as out:
            out.write(cursor_bytes(art, hotspot))


if __name__ == "__main__":
    main()
