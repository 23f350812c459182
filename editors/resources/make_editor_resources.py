#!/usr/bin/env python3
"""Writes the editor library's bitmaps and cursors, and the resource script that names them, into the
folder given on the command line. The images are drawn here from simple shapes, so no binary is kept in
the repository."""
import os
import struct
import sys

BLACK, WHITE = (0, 0, 0), (255, 255, 255)


class Image:
    def __init__(self, width, height, fill):
        self.width, self.height = width, height
        self.pixels = [[fill] * width for _ in range(height)]

    def set(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = color

    def rect(self, left, top, right, bottom, color):
        for y in range(top, bottom):
            for x in range(left, right):
                self.set(x, y, color)

    def frame(self, left, top, right, bottom, color):
        self.rect(left, top, right, top + 1, color)
        self.rect(left, bottom - 1, right, bottom, color)
        self.rect(left, top, left + 1, bottom, color)
        self.rect(right - 1, top, right, bottom, color)

    def triangle(self, direction, cx, cy, size, color):
        """A filled arrow head pointing in direction ('up', 'down', 'left', 'right'), its tip size away
        from the centre line at (cx, cy)."""
        for step in range(size):
            half = step
            for offset in range(-half, half + 1):
                if direction == 'up':
                    self.set(cx + offset, cy - size + 1 + step, color)
                elif direction == 'down':
                    self.set(cx + offset, cy + size - 1 - step, color)
                elif direction == 'left':
                    self.set(cx - size + 1 + step, cy + offset, color)
                else:
                    self.set(cx + size - 1 - step, cy + offset, color)

    def disc(self, cx, cy, radius, color, ring=False):
        for y in range(self.height):
            for x in range(self.width):
                d = (x - cx) ** 2 + (y - cy) ** 2
                inside = d <= radius * radius
                if ring:
                    inside = inside and d >= (radius - 1.5) ** 2
                if inside:
                    self.set(x, y, color)


def write_bmp(path, image, bits=24):
    width, height = image.width, image.height
    if bits == 8:
        palette = []
        for row in image.pixels:
            for color in row:
                if color not in palette:
                    palette.append(color)
        row_size = (width + 3) // 4 * 4
        data = b''.join(bytes(palette.index(c) for c in row) + b'\0' * (row_size - width)
                        for row in reversed(image.pixels))
        colors = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in palette)
        info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 8, 0, len(data), 2835, 2835, len(palette), 0)
    else:
        row_size = (width * 3 + 3) // 4 * 4
        data = b''.join(b''.join(struct.pack('<BBB', b, g, r) for (r, g, b) in row) + b'\0' * (row_size - width * 3)
                        for row in reversed(image.pixels))
        colors = b''
        info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    offset = 14 + len(info) + len(colors)
    header = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
    with open(path, 'wb') as out:
        out.write(header + info + colors + data)


def write_cursor(path, art, hotspot):
    """art: 32 x 32 cells of None (transparent), BLACK or WHITE."""
    size = 32

    def plane(test):
        rows = []
        for y in reversed(range(size)):
            bits = 0
            for x in range(size):
                bits = (bits << 1) | (1 if test(art.pixels[y][x]) else 0)
            rows.append(struct.pack('>I', bits))
        return b''.join(rows)

    xor = plane(lambda c: c == WHITE)
    mask = plane(lambda c: c is None)
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 1, 0, len(xor) + len(mask), 0, 0, 2, 0)
    colors = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    image = info + colors + xor + mask
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', size, size, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    with open(path, 'wb') as out:
        out.write(directory + entry + image)


# --- Bitmaps ---

def expand_button(plus):
    image = Image(11, 11, (255, 255, 255))
    image.frame(0, 0, 11, 11, (46, 70, 95))
    image.rect(1, 1, 10, 10, (243, 247, 253))
    image.rect(3, 5, 8, 6, BLACK)
    if plus:
        image.rect(5, 3, 6, 8, BLACK)
    return image


def sub_menu_expand():
    image = Image(16, 16, (255, 0, 255))
    for step in range(4):
        image.rect(6 + step, 4 + step, 7 + step, 12 - step, (80 + 40 * step, 80, 80))
    return image


def indicator(kind):
    image = Image(12, 14, WHITE)
    if kind in ('arrow', 'multiarrow'):
        image.triangle('right', 4, 7, 5, BLACK)
    if kind == 'edit':
        for i in range(7):
            image.set(3 + i // 2, 3 + i, BLACK)
            image.set(8 - i // 2, 3 + i, BLACK)
        image.rect(3, 3, 9, 4, BLACK)
        image.rect(3, 10, 9, 11, BLACK)
    if kind == 'insert':
        image.rect(3, 6, 10, 8, BLACK)
        image.rect(6, 3, 8, 11, BLACK)
    if kind in ('multidot', 'multiarrow'):
        image.rect(9, 6, 11, 8, BLACK)
    if kind == 'multidot':
        image.rect(5, 6, 7, 8, BLACK)
        image.rect(1, 6, 3, 8, BLACK)
    return image


def auto_hide(on):
    image = Image(16, 16, (255, 0, 255))
    if on:  # the pin seen from the side
        image.rect(3, 7, 6, 8, BLACK)
        image.rect(6, 4, 7, 11, BLACK)
        image.frame(7, 5, 13, 10, BLACK)
    else:  # the pin pushed in, seen from above
        image.rect(7, 10, 8, 13, BLACK)
        image.rect(4, 9, 11, 10, BLACK)
        image.frame(5, 3, 10, 9, BLACK)
    return image


def scroll_anchor(horizontal, vertical):
    image = Image(28, 28, WHITE)
    image.disc(13, 13, 13, BLACK, ring=True)
    image.rect(12, 12, 15, 15, BLACK)
    if vertical:
        image.triangle('up', 13, 9, 4, BLACK)
        image.triangle('down', 13, 17, 4, BLACK)
    if horizontal:
        image.triangle('left', 9, 13, 4, BLACK)
        image.triangle('right', 17, 13, 4, BLACK)
    return image


# --- Cursors ---

def pointer(art):
    """The ordinary arrow pointer, hot spot (0, 0)."""
    for y in range(17):
        for x in range(min(y, 11) + 1):
            art.set(x, y, BLACK if x == 0 or x == min(y, 11) or y == 16 else WHITE)


def scroll_cursor(horizontal, vertical, direction=None):
    art = Image(32, 32, None)
    art.disc(15, 15, 4, BLACK)
    art.disc(15, 15, 3, WHITE)
    heads = [direction] if direction else (['up', 'down'] if vertical else []) + (['left', 'right'] if horizontal else [])
    for head in heads:
        dx, dy = {'up': (0, -9), 'down': (0, 9), 'left': (-9, 0), 'right': (9, 0)}[head]
        art.triangle(head, 15 + dx, 15 + dy, 5, BLACK)
    return art, (15, 15)


def drag_cursor(extra):
    art = Image(32, 32, None)
    pointer(art)
    if extra == 'copy':
        art.rect(12, 18, 21, 27, BLACK)
        art.rect(13, 19, 20, 26, WHITE)
        art.rect(14, 22, 19, 23, BLACK)
        art.rect(16, 20, 17, 25, BLACK)
    elif extra == 'multi':
        for offset in (0, 3):
            art.rect(12 + offset, 18 + offset, 22 + offset, 25 + offset, BLACK)
            art.rect(13 + offset, 19 + offset, 21 + offset, 24 + offset, WHITE)
    elif extra == 'nodrop':
        art.disc(17, 23, 6, BLACK, ring=True)
        for i in range(9):
            art.set(13 + i, 19 + i, BLACK)
    elif extra == 'remove':
        for i in range(8):
            art.set(14 + i, 19 + i, BLACK)
            art.set(21 - i, 19 + i, BLACK)
    else:
        art.rect(12, 18, 21, 25, BLACK)
        art.rect(13, 19, 20, 24, WHITE)
    return art, (0, 0)


def size_cursor(vertical):
    art = Image(32, 32, None)
    if vertical:
        art.rect(15, 6, 17, 26, BLACK)
        art.triangle('up', 16, 9, 5, BLACK)
        art.triangle('down', 16, 22, 5, BLACK)
        art.rect(8, 15, 24, 17, BLACK)
    else:
        art.rect(6, 15, 26, 17, BLACK)
        art.triangle('left', 9, 16, 5, BLACK)
        art.triangle('right', 22, 16, 5, BLACK)
        art.rect(15, 8, 17, 24, BLACK)
    return art, (16, 16)


def wheel_cursor():
    art, hotspot = scroll_cursor(False, True)
    art.rect(14, 13, 17, 18, BLACK)
    return art, hotspot


BITMAPS = {
    'KWEXPANDBUTTON_MINUS': (lambda: expand_button(False), 8),
    'KWEXPANDBUTTON_PLUS': (lambda: expand_button(True), 8),
    'KWSUBMENUEXPAND': (sub_menu_expand, 24),
    'KV_ARROWBITMAP': (lambda: indicator('arrow'), 24),
    'KV_EDITBITMAP': (lambda: indicator('edit'), 24),
    'KV_INSERTBITMAP': (lambda: indicator('insert'), 24),
    'KV_MULTIDOTBITMAP': (lambda: indicator('multidot'), 24),
    'KV_MULTIARROWBITMAP': (lambda: indicator('multiarrow'), 24),
    'KV_AUTOHIDEON': (lambda: auto_hide(True), 24),
    'KV_AUTOHIDEOFF': (lambda: auto_hide(False), 24),
    'KV_FULLSCROLLBITMAP': (lambda: scroll_anchor(True, True), 24),
    'KV_HORSCROLLBITMAP': (lambda: scroll_anchor(True, False), 24),
    'KV_VERSCROLLBITMAP': (lambda: scroll_anchor(False, True), 24),
}

CURSORS = {
    'KV_DRAGCOPYCURSOR': lambda: drag_cursor('copy'),
    'KV_FULLSCROLLCURSOR': lambda: scroll_cursor(True, True),
    'KV_HORSCROLLCURSOR': lambda: scroll_cursor(True, False),
    'KV_VERSCROLLCURSOR': lambda: scroll_cursor(False, True),
    'KV_UPSCROLLCURSOR': lambda: scroll_cursor(False, True, 'up'),
    'KV_RIGHTSCROLLCURSOR': lambda: scroll_cursor(True, False, 'right'),
    'KV_DOWNSCROLLCURSOR': lambda: scroll_cursor(False, True, 'down'),
    'KV_LEFTSCROLLCURSOR': lambda: scroll_cursor(True, False, 'left'),
    'KV_REMOVECURSOR': lambda: drag_cursor('remove'),
    'KV_VERTSIZECURSOR': lambda: size_cursor(True),
    'KV_HORZSIZECURSOR': lambda: size_cursor(False),
    'KV_MULTIDRAGCURSOR': lambda: drag_cursor('multi'),
    'KV_NODROPCURSOR': lambda: drag_cursor('nodrop'),
    'KV_DRAGCURSOR': lambda: drag_cursor('drag'),
    'KVEDIT_MOUSEWHEEL': wheel_cursor,
}


def main(folder):
    os.makedirs(folder, exist_ok=True)
    lines = []
    for name, (make, bits) in BITMAPS.items():
        file = os.path.join(folder, name.lower() + '.bmp')
        write_bmp(file, make(), bits)
        lines.append('%s BITMAP "%s"' % (name, file.replace('\\', '/')))
    for name, make in CURSORS.items():
        file = os.path.join(folder, name.lower() + '.cur')
        art, hotspot = make()
        write_cursor(file, art, hotspot)
        lines.append('%s CURSOR "%s"' % (name, file.replace('\\', '/')))
    with open(os.path.join(folder, 'EditorsResources.rc'), 'w') as out:
        out.write('// Generated by make_editor_resources.py: the editor library\'s bitmaps and cursors.\n')
        out.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main(sys.argv[1])
