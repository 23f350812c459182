#!/usr/bin/env python3
"""Writes the picture resources of the cell-text tests into the folder given:
logo.bmp, a 24-bit 20 x 30 image, red above a blue bottom row;
green.png, a 6 x 4 PNG, opaque green with a transparent left column;
blue.ico, a 16 x 16 32-bit icon, opaque blue;
spin_up.bmp, the window tests' "LsgSpinUp" glyph."""
import struct
import sys
import zlib

folder = sys.argv[1]

# logo.bmp
WIDTH, HEIGHT = 20, 30
stride = (WIDTH * 3 + 3) // 4 * 4
red = struct.pack("<BBB", 0, 0, 255) * WIDTH
blue = struct.pack("<BBB", 255, 0, 0) * WIDTH
rows = [red] * (HEIGHT - 1) + [blue]
pixels = b"".join(row.ljust(stride, b"\0") for row in reversed(rows))  # bottom-up
offset = 14 + 40
header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 0, 0, 0, 0)
with open(folder + "/logo.bmp", "wb") as f:
    f.write(header + info + pixels)


# green.png
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


PNG_W, PNG_H = 6, 4
raw = b"".join(b"\0" + b"\0\0\0\0" + b"\0\xff\0\xff" * (PNG_W - 1) for _ in range(PNG_H))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", PNG_W, PNG_H, 8, 6, 0, 0, 0)) +
       chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
with open(folder + "/green.png", "wb") as f:
    f.write(png)

# blue.ico
ICON = 16
xor = struct.pack("<BBBB", 255, 0, 0, 255) * (ICON * ICON)
mask = b"\0" * (4 * ICON)  # 1-bit rows padded to 32 bits, all opaque
dib = struct.pack("<IiiHHIIiiII", 40, ICON, ICON * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0) + xor + mask
directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", ICON, ICON, 0, 0, 1, 32, len(dib), 6 + 16)
with open(folder + "/blue.ico", "wb") as f:
    f.write(directory + dib)

# spin_up.bmp, a 9 x 6 24-bit arrow glyph that stands for the program's "LsgSpinUp" bitmap
SPIN_W, SPIN_H = 9, 6
spin_stride = (SPIN_W * 3 + 3) // 4 * 4
spin_rows = []
for y in range(SPIN_H):
    row = b"".join(struct.pack("<BBB", 0, 0, 0) if abs(x - 4) <= y < SPIN_H - 1 else struct.pack("<BBB", 0, 128, 128)
                   for x in range(SPIN_W))
    spin_rows.append(row.ljust(spin_stride, b"\0"))
spin_pixels = b"".join(reversed(spin_rows))
spin_header = struct.pack("<2sIHHI", b"BM", 54 + len(spin_pixels), 0, 0, 54)
spin_info = struct.pack("<IiiHHIIiiII", 40, SPIN_W, SPIN_H, 1, 24, 0, len(spin_pixels), 0, 0, 0, 0)
with open(folder + "/spin_up.bmp", "wb") as f:
    f.write(spin_header + spin_info + spin_pixels)
