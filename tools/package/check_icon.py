#!/usr/bin/env python3
"""check_icon.py ICON FILE... - checks that each file shows the program's icon, the .ico file ICON: a Windows
program (.exe) whose first icon group holds every image of ICON, byte for byte (the icon Explorer, a shortcut
without an icon of its own and an uninstall entry show); a shortcut (.lnk) whose icon is such a program (its
icon location, or else its target; C: is the drive_c of WINEPREFIX). Prints each failure and exits 1 after
any."""
import os
import struct
import sys

RT_ICON, RT_GROUP_ICON = 3, 14


def ico_images(path):
    data = open(path, "rb").read()
    count = struct.unpack_from("<H", data, 4)[0]
    images = []
    for i in range(count):
        size, offset = struct.unpack_from("<II", data, 6 + 16 * i + 8)
        images.append(data[offset:offset + size])
    return images


class Resources:
    """The resource tree of a PE file: type -> [(name, bytes)] in the file's order."""

    def __init__(self, path):
        self.data = open(path, "rb").read()
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b"PE\0\0":
            raise ValueError(f"{path} is no Windows program")
        sections, optional_size = struct.unpack_from("<H", self.data, pe + 6)[0], struct.unpack_from(
            "<H", self.data, pe + 20)[0]
        optional = pe + 24
        magic = struct.unpack_from("<H", self.data, optional)[0]
        directories = optional + (112 if magic == 0x20B else 96)
        self.rva = struct.unpack_from("<I", self.data, directories + 2 * 8)[0]
        table = optional + optional_size
        self.sections = [struct.unpack_from("<IIII", self.data, table + 40 * i + 8) for i in range(sections)]
        self.base = self.offset(self.rva) if self.rva else None

    def offset(self, rva):
        for size, address, raw_size, raw in self.sections:
            if address <= rva < address + max(size, raw_size):
                return rva - address + raw
        raise ValueError("address outside the sections")

    def entries(self, directory):
        named, ids = struct.unpack_from("<HH", self.data, self.base + directory + 12)
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", self.data, self.base + directory + 16 + 8 * i)
            yield name, target

    def leaves(self, kind):
        if self.base is None:  # no resources at all
            return
        for name, target in self.entries(0):
            if name != kind:
                continue
            for item, languages in self.entries(target & 0x7FFFFFFF):
                for _, leaf in self.entries(languages & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", self.data, self.base + leaf)
                    yield item, self.data[self.offset(rva):self.offset(rva) + size]


def program_images(path):
    """The images of the program's first icon group, in the group's order."""
    resources = Resources(path)
    icons = dict(resources.leaves(RT_ICON))
    for _, group in resources.leaves(RT_GROUP_ICON):
        count = struct.unpack_from("<H", group, 4)[0]
        return [icons.get(struct.unpack_from("<H", group, 6 + 14 * i + 12)[0], b"") for i in range(count)]
    return []


def shortcut_icon(path):
    """The program a shortcut takes its icon from: its icon location, else its target."""
    data = open(path, "rb").read()
    flags = struct.unpack_from("<I", data, 0x14)[0]
    offset = 0x4C
    if flags & 0x1:  # the target's item list
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    target = None
    if flags & 0x2:  # the link information, with the target's local path
        info = offset
        local = struct.unpack_from("<I", data, info + 16)[0]
        target = data[info + local:data.index(b"\0", info + local)].decode("mbcs" if os.name == "nt" else "latin-1")
        offset += struct.unpack_from("<I", data, info)[0]
    unicode = bool(flags & 0x80)
    strings = []
    for bit in (0x4, 0x8, 0x10, 0x20, 0x40):  # name, relative path, working folder, arguments, icon location
        if not flags & bit:
            strings.append(None)
            continue
        count = struct.unpack_from("<H", data, offset)[0]
        width = 2 if unicode else 1
        text = data[offset + 2:offset + 2 + count * width]
        # Some writers count the terminating null among the characters.
        strings.append(text.decode("utf-16-le" if unicode else "latin-1").split("\0")[0])
        offset += 2 + count * width
    return strings[4] or target


def host_path(windows_path):
    prefix = os.environ.get("WINEPREFIX", "")
    drive, rest = windows_path[:2], windows_path[2:]
    if drive.upper() != "C:" or not prefix:
        return windows_path
    return os.path.join(prefix, "drive_c", *rest.replace("\\", "/").strip("/").split("/"))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    expected = ico_images(sys.argv[1])
    failed = False
    for path in sys.argv[2:]:
        program = path
        if path.lower().endswith(".lnk"):
            location = shortcut_icon(path)
            program = host_path(location) if location else ""
            if not program:
                print(f"check_icon.py: {path} names no program for its icon")
                failed = True
                continue
        try:
            images = program_images(program)
        except (OSError, ValueError) as error:
            print(f"check_icon.py: {path}: {error}")
            failed = True
            continue
        missing = [i for i, image in enumerate(expected) if image not in images]
        if missing:
            print(f"check_icon.py: {path}: {program} lacks {len(missing)} of the icon's {len(expected)} images")
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
