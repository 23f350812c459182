#!/usr/bin/env python3
"""check_program_resources_test.py WINDRES - two resource scripts with a cursor each, compiled apart, hold
the same cursor image 1 and the check refuses them; included in one script they pass."""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, '..', 'check_program_resources.py')
WINDRES = sys.argv.pop(1) if len(sys.argv) > 1 else 'x86_64-w64-mingw32-windres'


def one_pixel_cursor():
    header = struct.pack('<IiiHHIIiiII', 40, 1, 2, 1, 1, 0, 8, 0, 0, 2, 0)
    image = header + bytes(8) + bytes(4) + bytes(4)  # palette, colour rows, mask rows
    return struct.pack('<HHH', 0, 2, 1) + struct.pack('<BBBBHHII', 1, 1, 0, 0, 0, 0, len(image), 22) + image


class ProgramResourcesCheck(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        with open(self.path('arrow.cur'), 'wb') as stream:
            stream.write(one_pixel_cursor())
        self.write('first.rc', f'FIRST CURSOR "{self.path("arrow.cur")}"\n')
        self.write('second.rc', f'SECOND CURSOR "{self.path("arrow.cur")}"\n')

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def write(self, name, text):
        with open(self.path(name), 'w') as stream:
            stream.write(text)

    def compile(self, name):
        output = self.path(name + '.res')
        subprocess.run([WINDRES, '-O', 'coff', self.path(name), output], check=True)
        return output

    def check(self, *objects):
        return subprocess.run([sys.executable, CHECK, *objects, 'main.cpp.obj'], capture_output=True, text=True)

    def test_scripts_compiled_apart_share_the_first_cursor_image(self):
        result = self.check(self.compile('first.rc'), self.compile('second.rc'))
        self.assertEqual(result.returncode, 1)
        self.assertIn("cursor image 1 (language 1033) is in both", result.stderr)

    def test_scripts_included_in_one_pass(self):
        self.write('program.rc', f'#include "{self.path("first.rc")}"\n#include "{self.path("second.rc")}"\n')
        result = self.check(self.compile('program.rc'))
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == '__main__':
    unittest.main()
