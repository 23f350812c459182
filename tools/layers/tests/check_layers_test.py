"""Tests of the layer check on a small tree: low/ under high/, tools/ outside the layers."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'check_layers.py')
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(SCRIPT))
import check_layers  # noqa: E402

FILES = {
    'low/Base.h': '#pragma once\n',
    'low/Base.cpp': '#include "low/Base.h"\n',
    'low/Mid.h': '#pragma once\n#include "low/Base.h"\n',
    'low/Mid.cpp': '#include "low/Mid.h"\n',
    'low/Inline.h': '#pragma once\n#include <vector>\n',
    'high/Top.h': '#pragma once\n#include "high/Inline.h"\n',
    'high/Top.cpp': '#include "high/Top.h"\n#include "../low/Mid.h"\n',
    'high/Inline.h': '#pragma once\n',
    'high/tests/TopTest.cpp': '#include "high/Top.h"\n',
    'tools/aid/Aid.h': '#pragma once\n',
    'tools/aid/Aid.cpp': '#include "tools/aid/Aid.h"\n',
    'tools/aid/Fixture.h': '#pragma once\n',
}

# name: type, folder, links, sources
TARGETS = {
    'base': ('STATIC_LIBRARY', 'low', [], ['low/Base.cpp']),
    'mid': ('STATIC_LIBRARY', 'low', ['base'], ['low/Mid.cpp']),
    'top': ('STATIC_LIBRARY', 'high', ['mid'], ['high/Top.cpp']),
    'aid': ('STATIC_LIBRARY', 'tools/aid', ['top'], ['tools/aid/Aid.cpp']),
    'top_tests': ('EXECUTABLE', 'high', ['top', 'aid'], ['high/tests/TopTest.cpp']),
}


def write_tree(root, files, links):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as file:
            file.write(text)
    model = os.path.join(root, 'targets.txt')
    with open(model, 'w', encoding='utf-8') as file:
        file.write('layers\tlow;high\n')
        for name, (kind, folder, linked, sources) in TARGETS.items():
            linked = links.get(name, linked)
            file.write(f'target\t{name}\t{kind}\t{folder}\t{";".join(linked)}\t{";".join(sources)}\n')
    return model


def errors_in(files=None, links=None):
    with tempfile.TemporaryDirectory() as root:
        layers, targets = check_layers.read_model(write_tree(root, dict(FILES, **(files or {})), links or {}))
        checker = check_layers.IncludeChecker(root, layers, targets)
        return check_layers.link_errors(layers, targets) + checker.check()


class LayerCheckTest(unittest.TestCase):
    def assertReported(self, expected, errors):
        self.assertTrue(any(expected in error for error in errors), errors)

    def test_sound_tree_passes(self):
        # Top.cpp reaches Base through mid; a test program links and includes a development aid.
        self.assertEqual(errors_in(), [])
        self.assertEqual(errors_in(files={'high/tests/TopTest.cpp': '#include "tools/aid/Fixture.h"\n'
                                                                    '#include "tools/aid/Aid.h"\n'}), [])

    def test_links_against_the_layers_fail(self):
        cases = [
            ({'mid': ['top']}, 'low: mid (low) links top (high), a higher layer'),
            ({'base': ['aid']}, 'low: library base links aid (tools/aid), a development aid'),
        ]
        for links, expected in cases:
            with self.subTest(links=links):
                self.assertReported(expected, errors_in(links=links))

    def test_includes_outside_the_linked_targets_fail(self):
        cases = [
            # a unit's header of a target not linked
            ({'low/Base.cpp': '#include "high/Top.h"\n'},
             'low/Base.cpp:1: base includes high/Top.h, a header of top, which it does not link'),
            # linked once, but not by this target
            ({'low/Base.cpp': '#include "low/Base.h"\n#include "low/Mid.h"\n'},
             'low/Base.cpp:2: base includes low/Mid.h, a header of mid, which it does not link'),
            # a header without a unit from a higher layer
            ({'low/Mid.cpp': '#include "low/Mid.h"\n\n#include "high/Inline.h"\n'},
             'low/Mid.cpp:3: mid includes high/Inline.h, a header of the higher layer high'),
            # a header without a unit is compiled into its user: its includes count as the user's
            ({'low/Inline.h': '#pragma once\n#include "high/Top.h"\n', 'low/Base.cpp': '#include "low/Inline.h"\n'},
             'low/Inline.h:2: base includes high/Top.h, a header of top, which it does not link'),
            # a library may not use a development aid's header
            ({'low/Base.cpp': '#include "tools/aid/Fixture.h"\n'},
             'low/Base.cpp:1: base includes tools/aid/Fixture.h, a header of a development aid'),
        ]
        for files, expected in cases:
            with self.subTest(files=files):
                self.assertReported(expected, errors_in(files=files))

    def test_command_line_fails_the_step_and_stamps_only_a_pass(self):
        with tempfile.TemporaryDirectory() as root:
            model = write_tree(root, dict(FILES, **{'low/Base.cpp': '#include "high/Top.h"\n'}), {})
            stamp = os.path.join(root, 'checked.stamp')
            command = [sys.executable, SCRIPT, '--root', root, '--model', model, '--stamp', stamp,
                       '--depfile', stamp + '.d']
            failed = subprocess.run(command, capture_output=True, text=True)
            self.assertEqual(failed.returncode, 1)
            self.assertIn('low/Base.cpp:1: base includes high/Top.h', failed.stderr)
            self.assertFalse(os.path.exists(stamp))

            write_tree(root, FILES, {})
            passed = subprocess.run(command, capture_output=True, text=True)
            self.assertEqual(passed.returncode, 0, passed.stderr)
            self.assertTrue(os.path.exists(stamp))
            with open(stamp + '.d', encoding='utf-8') as file:
                listed = file.read()
            for path in ('low/Base.cpp', 'low/Mid.h', 'high/Inline.h', 'high/tests/TopTest.cpp'):
                self.assertIn(os.path.join(root, path), listed)


if __name__ == '__main__':
    unittest.main()
