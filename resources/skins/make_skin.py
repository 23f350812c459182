#!/usr/bin/env python3
"""Draws the bitmaps of the Steel skin (resources/skins/steel/steel.ini names them) into a folder, beside a
copy of the ini, ready for tools/skinpack. Every image is a 24-bit Windows bitmap; magenta (255, 0, 255)
is transparent wherever the skin says so. Frames of one image lie side by side unless the ini's schema
stacks them (the top and bottom borders, the menu bar).
Usage: make_skin.py SKIN_INI OUTPUT_FOLDER"""
import os
import shutil
import struct
import sys

MAGENTA = (255, 0, 255)
WHITE = (255, 255, 255)
FACE = (214, 219, 226)
LIGHT = (238, 241, 245)
SHADOW = (124, 134, 150)
DARK = (62, 70, 84)
INK = (24, 32, 44)
ACTIVE = ((70, 108, 160), (38, 66, 108))      # caption gradient, top and bottom
INACTIVE = ((150, 160, 176), (118, 128, 146))
HOT = (96, 140, 200)
PRESSED = (40, 70, 118)


class Image:
    def __init__(self, width, height, colour=FACE):
        self.width, self.height = width, height
        self.pixels = [[colour] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, x0, y0, x1, y1, colour):
        for y in range(max(y0, 0), min(y1, self.height)):
            for x in range(max(x0, 0), min(x1, self.width)):
                self.pixels[y][x] = colour

    def frame(self, x0, y0, x1, y1, top_left, bottom_right):
        """A one-pixel bevel around (x0, y0)-(x1, y1), exclusive ends."""
        for x in range(x0, x1):
            self.put(x, y0, top_left)
            self.put(x, y1 - 1, bottom_right)
        for y in range(y0, y1):
            self.put(x0, y, top_left)
            self.put(x1 - 1, y, bottom_right)

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        span = max(y1 - y0 - 1, 1)
        for y in range(y0, y1):
            t = (y - y0) / span
            colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
            self.fill(x0, y, x1, y + 1, colour)

    def paste(self, other, x0, y0):
        for y in range(other.height):
            for x in range(other.width):
                self.put(x0 + x, y0 + y, other.pixels[y][x])

    def save(self, path):
        stride = (self.width * 3 + 3) & ~3
        rows = []
        for row in reversed(self.pixels):
            data = bytearray()
            for r, g, b in row:
                data += bytes((b, g, r))
            data += bytes(stride - len(data))
            rows.append(bytes(data))
        pixels = b"".join(rows)
        header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
        with open(path, "wb") as out:
            out.write(header + info + pixels)


def strip(frames):
    """Frames side by side."""
    image = Image(sum(f.width for f in frames), frames[0].height)
    x = 0
    for f in frames:
        image.paste(f, x, 0)
        x += f.width
    return image


def stack(frames):
    """Frames one above the other."""
    image = Image(frames[0].width, sum(f.height for f in frames))
    y = 0
    for f in frames:
        image.paste(f, 0, y)
        y += f.height
    return image


# --- the frame

CAPTION, BORDER, BOTTOM = 28, 4, 4


def side_border(left):
    frames = []
    for top, bottom in (ACTIVE, INACTIVE):
        f = Image(BORDER, 64, top)
        f.vgradient(0, 0, BORDER, CAPTION, top, bottom)
        f.fill(0, CAPTION, BORDER, 64, bottom)
        outer = 0 if left else BORDER - 1
        for y in range(64):
            f.put(outer, y, DARK)
        # Rounded outer corner at the top: the first rows are cut away.
        for y, cut in ((0, 3), (1, 2), (2, 1)):
            for i in range(cut):
                f.put(i if left else BORDER - 1 - i, y, MAGENTA)
        for x in range(BORDER):
            f.put(x, 63, DARK)
        frames.append(f)
    return strip(frames)


def top_border():
    frames = []
    for top, bottom in (ACTIVE, INACTIVE):
        f = Image(32, CAPTION)
        f.vgradient(0, 0, 32, CAPTION, top, bottom)
        f.fill(0, 0, 32, 1, DARK)
        f.fill(0, 1, 32, 2, tuple(min(c + 40, 255) for c in top))
        frames.append(f)
    return stack(frames)


def bottom_border():
    frames = []
    for _, bottom in (ACTIVE, INACTIVE):
        f = Image(16, BOTTOM, bottom)
        f.fill(0, BOTTOM - 1, 16, BOTTOM, DARK)
        frames.append(f)
    return stack(frames)


# --- caption buttons: 18 x 16, four frames (normal, pressed, hot, inactive window)

def caption_button(glyph):
    frames = []
    for back, ink in ((ACTIVE[0], WHITE), (PRESSED, WHITE), (HOT, WHITE), (INACTIVE[0], LIGHT)):
        f = Image(18, 16, MAGENTA)
        f.fill(1, 1, 17, 15, back)
        f.frame(0, 0, 18, 16, LIGHT, DARK)
        for x, y in glyph:
            f.put(x, y, ink)
        frames.append(f)
    return strip(frames)


def glyph_close():
    points = []
    for i in range(8):
        points += [(5 + i, 4 + i), (6 + i, 4 + i), (12 - i, 4 + i), (13 - i, 4 + i)]
    return points


def glyph_box(x0, y0, x1, y1):
    points = [(x, y0) for x in range(x0, x1)] + [(x, y0 + 1) for x in range(x0, x1)]
    points += [(x, y1 - 1) for x in range(x0, x1)]
    points += [(x0, y) for y in range(y0, y1)] + [(x1 - 1, y) for y in range(y0, y1)]
    return points


def glyph_minimize():
    return [(x, y) for x in range(5, 13) for y in (11, 12)]


# --- buttons and glyphs

def push_button():
    looks = (
        (LIGHT, FACE, SHADOW, DARK),       # normal
        (SHADOW, (190, 197, 207), LIGHT, DARK),  # pressed
        (LIGHT, (226, 229, 233), FACE, SHADOW),  # disabled
        (WHITE, (200, 220, 244), SHADOW, HOT),   # hot
        (LIGHT, FACE, SHADOW, (20, 60, 120)),    # default
    )
    frames = []
    for top_left, fill, bottom_right, outline in looks:
        f = Image(24, 22, MAGENTA)
        f.fill(1, 1, 23, 21, fill)
        f.frame(1, 1, 23, 21, top_left, bottom_right)
        f.frame(0, 0, 24, 22, outline, outline)
        for corner in ((0, 0), (23, 0), (0, 21), (23, 21)):
            f.put(*corner, MAGENTA)
        frames.append(f)
    return strip(frames)


def check_cells(radio):
    """Five 13 x 13 cells: unchecked, checked, unchecked disabled, checked disabled, grayed."""
    frames = []
    for checked, disabled, grayed in ((0, 0, 0), (1, 0, 0), (0, 1, 0), (1, 1, 0), (0, 0, 1)):
        f = Image(13, 13, MAGENTA)
        back = (232, 234, 238) if disabled else WHITE
        if radio:
            for y in range(13):
                for x in range(13):
                    d = (x - 6) ** 2 + (y - 6) ** 2
                    if d <= 36:
                        f.put(x, y, SHADOW if d > 25 else back)
        else:
            f.fill(0, 0, 13, 13, back)
            f.frame(0, 0, 13, 13, SHADOW, SHADOW)
        mark = SHADOW if disabled else (20, 60, 120)
        if checked and radio:
            f.fill(4, 4, 9, 9, mark)
        elif checked:
            for i, (x, y) in enumerate(((3, 6), (4, 7), (5, 8), (6, 7), (7, 6), (8, 5), (9, 4))):
                f.put(x, y, mark)
                f.put(x, y + 1, mark)
        elif grayed:
            f.fill(3, 3, 10, 10, SHADOW)
        frames.append(f)
    return strip(frames)


def arrow(f, cx, cy, direction, colour):
    """A filled triangle whose point (row i = 0) lies in the arrow's direction."""
    for i in range(4):
        for j in range(-i, i + 1):
            if direction == "down":
                f.put(cx + j, cy + 2 - i, colour)
            elif direction == "up":
                f.put(cx + j, cy - 2 + i, colour)
            elif direction == "right":
                f.put(cx + 2 - i, cy + j, colour)
            else:
                f.put(cx - 2 + i, cy + j, colour)


def framed_box(width, height, fills, outline=SHADOW):
    frames = []
    for fill in fills:
        f = Image(width, height, fill)
        f.frame(0, 0, width, height, outline, outline)
        frames.append(f)
    return strip(frames)


def sunken_edge():
    frames = []
    for border in (SHADOW, HOT, (180, 186, 196), HOT):
        f = Image(16, 16, MAGENTA)
        f.frame(0, 0, 16, 16, border, border)
        f.frame(1, 1, 15, 15, WHITE, WHITE)
        frames.append(f)
    return strip(frames)


def combo_button():
    frames = []
    for fill in (FACE, (190, 197, 207), (226, 229, 233), (200, 220, 244)):
        f = Image(17, 16, fill)
        f.frame(0, 0, 17, 16, LIGHT, SHADOW)
        frames.append(f)
    return strip(frames)


def extra_images():
    """Five 9 x 9 cells: the combo box's arrow in four states, then the size grip."""
    frames = []
    for colour in (INK, WHITE, SHADOW, (20, 60, 120)):
        f = Image(9, 9, MAGENTA)
        arrow(f, 4, 4, "down", colour)
        frames.append(f)
    grip = Image(9, 9, MAGENTA)
    for i in range(3):
        for k in range(i + 1):
            grip.put(8 - 3 * k, 2 + 3 * i, SHADOW)
            grip.put(7 - 3 * k, 1 + 3 * i, WHITE)
    frames.append(grip)
    return strip(frames)


def scroll_arrows():
    """23 cells of 16 x 16; 1/2 and 5/6 horizontal arrows (normal/pressed), 9/10 and 13/14 vertical."""
    cells = [Image(16, 16, FACE) for _ in range(23)]
    for index, direction, pressed in ((1, "left", 0), (2, "left", 1), (5, "right", 0), (6, "right", 1),
                                      (9, "up", 0), (10, "up", 1), (13, "down", 0), (14, "down", 1)):
        f = cells[index - 1]
        f.fill(0, 0, 16, 16, (190, 197, 207) if pressed else FACE)
        f.frame(0, 0, 16, 16, SHADOW if pressed else LIGHT, LIGHT if pressed else SHADOW)
        arrow(f, 7 + pressed, 7 + pressed, direction, INK)
    return strip(cells)


def scroll_track(vertical):
    frames = []
    for fill in ((200, 206, 214), (180, 188, 200), (226, 229, 233), (180, 188, 200)):
        f = Image(16, 16, fill)
        if vertical:
            f.fill(0, 0, 1, 16, SHADOW)
        else:
            f.fill(0, 0, 16, 1, SHADOW)
        frames.append(f)
    return strip(frames)


def scroll_thumb():
    return framed_box(16, 16, (FACE, (200, 220, 244), (190, 197, 207)), DARK)


def tabs():
    frames = []
    for fill in (FACE, WHITE, (226, 229, 233), (200, 220, 244), FACE):
        f = Image(20, 20, MAGENTA)
        f.fill(1, 1, 19, 20, fill)
        f.frame(0, 0, 20, 21, SHADOW, SHADOW)
        f.put(0, 0, MAGENTA)
        f.put(19, 0, MAGENTA)
        frames.append(f)
    return strip(frames)


def tab_border():
    f = Image(16, 16, MAGENTA)
    f.frame(0, 0, 16, 16, SHADOW, DARK)
    f.frame(1, 1, 15, 15, WHITE, SHADOW)
    return f


def menu_bar():
    frames = []
    for top in (LIGHT, (226, 229, 233)):
        f = Image(16, 19)
        f.vgradient(0, 0, 16, 19, top, FACE)
        f.fill(0, 18, 16, 19, SHADOW)
        frames.append(f)
    return stack(frames)


def menu_item():
    frames = []
    for i in range(5):
        f = Image(16, 18, MAGENTA)
        if i == 1:  # the separator: a line along the bottom part
            f.fill(2, 8, 14, 9, SHADOW)
            f.fill(2, 9, 14, 10, WHITE)
        elif i == 3:  # selected
            f.fill(0, 0, 16, 18, (200, 220, 244))
            f.frame(0, 0, 16, 18, HOT, HOT)
        frames.append(f)
    return strip(frames)


def menu_background():
    f = Image(24, 24, (242, 244, 247))
    f.frame(0, 0, 24, 24, SHADOW, DARK)
    f.frame(1, 1, 23, 23, WHITE, FACE)
    return f


def progress():
    back = Image(16, 16, (232, 234, 238))
    back.frame(0, 0, 16, 16, SHADOW, SHADOW)
    bar = Image(16, 16, MAGENTA)
    bar.vgradient(3, 3, 13, 13, (120, 170, 230), (40, 90, 160))
    return strip([back, bar])


def track_thumb(vertical):
    w, h = (18, 11) if vertical else (11, 18)
    return framed_box(w, h, (FACE, (200, 220, 244), (226, 229, 233), (200, 220, 244), (190, 197, 207)), DARK)


def up_down(vertical):
    """Eight frames: four states of the first button (up or left), then of the second."""
    frames = []
    for fill in (FACE, (190, 197, 207), (226, 229, 233), (200, 220, 244)) * 2:
        f = Image(16, 10 if vertical else 16, fill)
        f.frame(0, 0, f.width, f.height, LIGHT, SHADOW)
        frames.append(f)
    return strip(frames)


def up_down_glyphs(vertical):
    frames = []
    directions = ("up", "down") if vertical else ("left", "right")
    for direction in directions:
        for colour in (INK, INK, SHADOW, (20, 60, 120)):
            f = Image(9, 9, MAGENTA)
            arrow(f, 4, 4, direction, colour)
            frames.append(f)
    return strip(frames)


def mdi_controls():
    """Three MDI buttons (minimize, restore, close) of four frames each."""
    frames = []
    for glyph in (glyph_minimize(), glyph_box(5, 4, 13, 12), glyph_close()):
        for back in (FACE, (190, 197, 207), (226, 229, 233), (200, 220, 244)):
            f = Image(18, 16, back)
            f.frame(0, 0, 18, 16, LIGHT, SHADOW)
            for x, y in glyph:
                f.put(x, y, INK)
            frames.append(f)
    return strip(frames)


def status_edges():
    return strip([framed_box(16, 16, (FACE,), SHADOW), framed_box(16, 16, (FACE,), WHITE), Image(16, 16)])


def header():
    frames = []
    for fill in (FACE, (190, 197, 207), (226, 229, 233), (200, 220, 244), FACE):
        f = Image(16, 18)
        f.vgradient(0, 0, 16, 18, LIGHT, fill)
        f.fill(15, 2, 16, 16, SHADOW)
        f.fill(0, 17, 16, 18, SHADOW)
        frames.append(f)
    return strip(frames)


IMAGES = {
    "left.bmp": lambda: side_border(True),
    "right.bmp": lambda: side_border(False),
    "top.bmp": top_border,
    "bottom.bmp": bottom_border,
    "close.bmp": lambda: caption_button(glyph_close()),
    "maximize.bmp": lambda: caption_button(glyph_box(5, 4, 13, 12)),
    "restore.bmp": lambda: caption_button(glyph_box(7, 3, 14, 9) + glyph_box(4, 6, 11, 12)),
    "minimize.bmp": lambda: caption_button(glyph_minimize()),
    "mdi.bmp": mdi_controls,
    "button.bmp": push_button,
    "check.bmp": lambda: check_cells(False),
    "radio.bmp": lambda: check_cells(True),
    "menuitem.bmp": menu_item,
    "menubg.bmp": menu_background,
    "menubar.bmp": menu_bar,
    "sunken.bmp": sunken_edge,
    "combo.bmp": combo_button,
    "extra.bmp": extra_images,
    "scrollbar.bmp": scroll_arrows,
    "hscroll.bmp": lambda: scroll_track(False),
    "vscroll.bmp": lambda: scroll_track(True),
    "hthumb.bmp": scroll_thumb,
    "vthumb.bmp": scroll_thumb,
    "tabs.bmp": tabs,
    "tabborder.bmp": tab_border,
    "statusedges.bmp": status_edges,
    "header.bmp": header,
    "progress.bmp": progress,
    "thumbh.bmp": lambda: track_thumb(False),
    "thumbv.bmp": lambda: track_thumb(True),
    "updownv.bmp": lambda: up_down(True),
    "updownh.bmp": lambda: up_down(False),
    "updownglyphv.bmp": lambda: up_down_glyphs(True),
    "updownglyphh.bmp": lambda: up_down_glyphs(False),
}


def main(ini, folder):
    os.makedirs(folder, exist_ok=True)
    shutil.copyfile(ini, os.path.join(folder, os.path.basename(ini)))
    for name, draw in IMAGES.items():
        draw().save(os.path.join(folder, name))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
