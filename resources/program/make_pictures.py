#!/usr/bin/env python3
"""Draws the tester program's own pictures into a folder, for its resource script:
  HX3720.ico      the program's icon (16, 32, 48 and 256 pixels): a steel-blue tile, as the skin's captions
                  are, with a white earth symbol whose stem is an earthing lead, green with a yellow stripe;
  BusyFrames.bmp  the four 32 x 32 frames, side by side, of the picture the wait and progress windows turn
                  while the instrument or the export works: the four leads of a lead set (A to D) hang from
                  their clamp and each is measured in turn, its lead lit and a spark at its clip. 24-bit;
                  magenta (255, 0, 255) is the image list's transparent colour.
Shapes are sampled 4 x 4 times per pixel: edges inside a picture are smooth, while the frames' outline stays
hard against the magenta so that no pink fringe shows on the windows' panels.
Usage: make_pictures.py OUTPUT_FOLDER"""
import os
import struct
import sys
import zlib

# The skin's drawing script writes the 24-bit bitmaps (read without leaving compiled files in the sources).
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "skins"))
from make_skin import Image  # noqa: E402

MAGENTA = (255, 0, 255)
NAVY = (0, 64, 128)
STEEL = (96, 128, 160)
STEEL_LIGHT = (160, 184, 208)
TILE_TOP = (88, 130, 186)      # the skin's active caption, a shade lighter at the top
TILE_BOTTOM = (38, 66, 108)
TILE_EDGE = (24, 42, 72)
WHITE = (255, 255, 255)
EARTH_GREEN = (32, 150, 56)
EARTH_YELLOW = (240, 210, 40)
UNLIT = (150, 158, 170)
UNLIT_EDGE = (96, 104, 116)
GOLD = (240, 176, 32)
SPARK = (255, 244, 150)
SAMPLES = 4


# --- shapes: each answers the colour it gives the point (x, y), in pixels, or None outside it

def fill_rect(x0, y0, x1, y1, colour):
    def shape(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return None
        return colour(x, y) if callable(colour) else colour
    return shape


def rounded_rect(x0, y0, x1, y1, radius, colour):
    def shape(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return None
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        if (x - cx) ** 2 + (y - cy) ** 2 > radius ** 2:
            return None
        return colour(x, y) if callable(colour) else colour
    return shape


def ellipse(cx, cy, rx, ry, colour):
    def shape(x, y):
        if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 > 1:
            return None
        return colour(x, y) if callable(colour) else colour
    return shape


def spark(cx, cy, halo, ray, colour):
    """A glow of radius halo with four rays of length ray along the axes, each a pixel wide."""
    def shape(x, y):
        dx, dy = abs(x - cx), abs(y - cy)
        if dx * dx + dy * dy <= halo * halo or (dx < 0.5 and dy <= ray) or (dy < 0.5 and dx <= ray):
            return colour
        return None
    return shape


def vertical_gradient(y0, y1, top, bottom):
    def colour(x, y):
        t = min(max((y - y0) / max(y1 - y0, 1), 0), 1)
        return tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
    return colour


# --- sampling

def sample(shapes, x, y):
    colour = None
    for shape in shapes:
        c = shape(x, y)
        if c is not None:
            colour = c
    return colour


def render(width, height, shapes, samples=SAMPLES):
    """Rows of (r, g, b, coverage 0..1) pixels: the mean colour of the covered samples."""
    rows = []
    step = 1 / samples
    offsets = [(i + 0.5) * step for i in range(samples)]
    for py in range(height):
        row = []
        for px in range(width):
            total = [0, 0, 0]
            covered = 0
            for oy in offsets:
                for ox in offsets:
                    c = sample(shapes, px + ox, py + oy)
                    if c is None:
                        continue
                    covered += 1
                    for i in range(3):
                        total[i] += c[i]
            n = samples * samples
            row.append(tuple(round(t / covered) for t in total) + (covered / n,) if covered else (0, 0, 0, 0.0))
        rows.append(row)
    return rows


# --- the icon

def icon_shapes(size):
    """Laid out on a grid of 16 units of u = size / 16 pixels, every edge on a whole pixel."""
    u = size // 16
    edge = max(1, u // 2)  # the tile's outline and the white border of the lead
    shapes = [
        rounded_rect(0, 0, size, size, 3 * u, TILE_EDGE),
        rounded_rect(edge, edge, size - edge, size - edge, 3 * u - edge,
                     vertical_gradient(edge, size - edge, TILE_TOP, TILE_BOTTOM)),
    ]
    # The lead comes in from the top edge down to the first bar: green, with a yellow stripe down its middle
    # where there is room for one, bordered in white.
    shapes.append(fill_rect(6 * u, u, 10 * u, 8 * u, WHITE))
    shapes.append(fill_rect(6 * u + edge, u, 10 * u - edge, 8 * u - edge, EARTH_GREEN))
    if size >= 32:
        stripe = 8 * u - u // 2
        shapes.append(fill_rect(stripe, u, stripe + u, 8 * u - edge, EARTH_YELLOW))
    # The earth symbol's three bars, shorter and thinner downwards.
    bar2_bottom = 13 * u - (u // 2 if size >= 32 else 0)
    for y0, y1, half in ((8 * u, 10 * u, 6), (11 * u, bar2_bottom, 4), (14 * u, 15 * u, 2)):
        shapes.append(fill_rect((8 - half) * u, y0, (8 + half) * u, y1, WHITE))
    return shapes


def rgba_rows(size):
    return render(size, size, icon_shapes(size), SAMPLES if size <= 48 else 2)


def bmp_icon_image(rows):
    """An icon image as a BITMAPINFOHEADER, 32-bit colours with alpha and an AND mask (bottom-up)."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colours = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            colours += bytes((b, g, r, round(a * 255)))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(colours) + bytes(mask)


def png_image(rows):
    size = len(rows)
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, round(a * 255)))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def write_icon(path, sizes=(16, 32, 48, 256)):
    images = []
    for size in sizes:
        rows = rgba_rows(size)
        images.append((size, png_image(rows) if size >= 256 else bmp_icon_image(rows)))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, data in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as out:
        out.write(directory + entries + b"".join(data for _, data in images))


# --- the busy frames

LEADS_X = (5, 12, 19, 26)  # the left pixels of the middles of leads A to D


def frame_shapes(lit):
    shapes = [
        # The clamp the leads hang from.
        rounded_rect(1, 3, 31, 9, 2, NAVY),
        rounded_rect(2, 4, 30, 8, 1.5, vertical_gradient(4, 8, STEEL_LIGHT, STEEL)),
    ]
    for lead, x in enumerate(LEADS_X):
        on = lead == lit
        shapes.append(fill_rect(x - 1, 9, x + 2, 23, EARTH_GREEN if on else UNLIT_EDGE))
        shapes.append(fill_rect(x, 9, x + 1, 23, EARTH_YELLOW if on else UNLIT))
        if on:
            shapes.append(spark(x + 0.5, 25.5, 3.6, 5.5, SPARK))
        # Its clip.
        shapes.append(ellipse(x + 0.5, 25.5, 2.6, 2.6, NAVY))
        shapes.append(ellipse(x + 0.5, 25.5, 1.6, 1.6, GOLD if on else UNLIT))
    return shapes


def frame_rows(lit):
    rows = render(32, 32, frame_shapes(lit))
    # A hard outline: a pixel is the picture's when most of it is covered, else transparent.
    return [[(r, g, b) if a >= 0.5 else MAGENTA for r, g, b, a in row] for row in rows]


def write_frames(path):
    frames = [frame_rows(lit) for lit in range(4)]
    strip = Image(32 * len(frames), 32)
    strip.pixels = [sum((frame[y] for frame in frames), []) for y in range(32)]
    strip.save(path)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write_icon(os.path.join(folder, "HX3720.ico"))
    write_frames(os.path.join(folder, "BusyFrames.bmp"))


if __name__ == "__main__":
    main()
