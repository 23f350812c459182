#!/usr/bin/env python3
"""check_program_resources.py OBJECT... - stops a program's link when two of its resource objects hold the
same resource (type, name and language); the linker would otherwise crash while merging them.

Objects other than compiled resource scripts (*.res) are ignored, so a program's whole object list can be
passed."""
import struct
import sys

TYPE_NAMES = {1: 'cursor image', 2: 'bitmap', 3: 'icon image', 4: 'menu', 5: 'dialog', 6: 'string table',
              10: 'raw data', 12: 'cursor', 14: 'icon', 16: 'version', 24: 'manifest'}


def resource_section(data):
    sections, = struct.unpack_from('<H', data, 2)
    optional_size, = struct.unpack_from('<H', data, 16)
    for index in range(sections):
        header = 20 + optional_size + 40 * index
        name = data[header:header + 8].rstrip(b'\0')
        size, offset = struct.unpack_from('<II', data, header + 16)
        if name.startswith(b'.rsrc'):
            return data[offset:offset + size]
    return b''


def entry_key(section, word):
    if word & 0x80000000:
        offset = word & 0x7FFFFFFF
        length, = struct.unpack_from('<H', section, offset)
        return section[offset + 2:offset + 2 + 2 * length].decode('utf-16-le')
    return word


def directory_entries(section, offset):
    named, numbered = struct.unpack_from('<HH', section, offset + 12)
    for index in range(named + numbered):
        word, target = struct.unpack_from('<II', section, offset + 16 + 8 * index)
        yield entry_key(section, word), target


def resources(section):
    """Yields (type, name, language) of every resource in a resource section."""
    if not section:
        return
    for type_key, names in directory_entries(section, 0):
        for name_key, languages in directory_entries(section, names & 0x7FFFFFFF):
            for language, _ in directory_entries(section, languages & 0x7FFFFFFF):
                yield type_key, name_key, language


def describe(resource):
    type_key, name_key, language = resource
    kind = TYPE_NAMES.get(type_key, f'type {type_key}')
    return f'{kind} {name_key!r} (language {language})'


def main(paths):
    holders = {}
    clashes = []
    for path in paths:
        if not path.endswith('.res'):
            continue
        with open(path, 'rb') as stream:
            section = resource_section(stream.read())
        for resource in resources(section):
            if resource in holders:
                clashes.append(f'{describe(resource)} is in both {holders[resource]} and {path}')
            else:
                holders[resource] = path
    for clash in clashes:
        print(f'error: {clash}', file=sys.stderr)
    if clashes:
        print('error: a program must compile its resource scripts as one (hx_library_resources in '
              'cmake/ProgramResources.cmake), or give the resources different ids', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
