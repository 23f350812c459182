#!/usr/bin/env python3
"""check_layers.py - fails the build when a target breaks the folder layers.

Two rules, on the target model that cmake/Layers.cmake writes:
- a library links only libraries of its own layer or a lower one; the development aids outside the
  layers (tools/, the test main) are linked by programs only (tests, benchmarks, samples);
- a source file includes project headers only of its own target or of a target it links, directly or
  through other libraries.

A header beside a unit of the same name belongs to the targets that compile the unit. A header without
a unit is compiled into whatever includes it: its user must stand in its folder's layer or above, and
its own includes are checked as the user's.

Model lines, tab-separated, lists separated by ';', paths relative to the source root:
    layers  <folder>;<folder>;...            lowest first
    target  <name>  <type>  <folder>  <linked project targets>  <sources>
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.MULTILINE)
UNIT_SUFFIXES = ('.cpp', '.c')
SCANNED_SUFFIXES = UNIT_SUFFIXES + ('.h', '.hpp', '.inc')


class Target:
    def __init__(self, name, kind, folder, links, sources):
        self.name = name
        self.is_library = kind.endswith('_LIBRARY')
        self.folder = folder
        self.links = links
        self.sources = sources


def split_list(field):
    return [item for item in field.split(';') if item]


def read_model(path):
    layers, targets = [], {}
    with open(path, encoding='utf-8') as model:
        for line in model:
            fields = line.rstrip('\n').split('\t')
            if fields[0] == 'layers':
                layers = split_list(fields[1])
            elif fields[0] == 'target':
                name, kind, folder, links, sources = fields[1:6]
                targets[name] = Target(name, kind, folder, split_list(links), split_list(sources))
    return layers, targets


def layer_of(folder, layers):
    """Index of the deepest layer folder holding folder, or None for the folders outside the layers."""
    best = None
    for index, layer in enumerate(layers):
        if folder == layer or folder.startswith(layer + '/'):
            if best is None or len(layer) > len(layers[best]):
                best = index
    return best


def link_errors(layers, targets):
    errors = []
    for target in targets.values():
        own = layer_of(target.folder, layers)
        if own is None:
            continue
        for name in target.links:
            linked = targets[name]
            theirs = layer_of(linked.folder, layers)
            if theirs is None and target.is_library:
                errors.append(f'{target.folder}: library {target.name} links {name} ({linked.folder}), '
                              'a development aid that only programs may link')
            elif theirs is not None and theirs > own:
                errors.append(f'{target.folder}: {target.name} ({layers[own]}) links {name} '
                              f'({layers[theirs]}), a higher layer')
    return errors


def closure(target, targets):
    reached, pending = set(), [target.name]
    while pending:
        name = pending.pop()
        if name not in reached:
            reached.add(name)
            pending.extend(targets[name].links)
    return reached


class IncludeChecker:
    def __init__(self, root, layers, targets):
        self.root = root
        self.layers = layers
        self.targets = targets
        self.unit_owners = {}
        for target in targets.values():
            for source in target.sources:
                stem, suffix = os.path.splitext(source)
                if suffix in UNIT_SUFFIXES:
                    self.unit_owners.setdefault(stem, set()).add(target.name)
        self.closures = {name: closure(target, targets) for name, target in targets.items()}
        self.includes_of = {}
        self.errors = []

    def includes(self, path):
        """The project files path includes, resolved beside it first, then from the source root."""
        if path not in self.includes_of:
            with open(os.path.join(self.root, path), encoding='utf-8', errors='replace') as source:
                text = source.read()
            found = []
            for match in INCLUDE.finditer(text):
                resolved = self.resolve(path, match.group(1))
                if resolved and resolved.endswith(SCANNED_SUFFIXES):
                    found.append((text.count('\n', 0, match.start()) + 1, resolved))
            self.includes_of[path] = found
        return self.includes_of[path]

    def resolve(self, includer, name):
        for candidate in (os.path.join(os.path.dirname(includer), name), name):
            candidate = os.path.normpath(candidate)
            if os.path.isfile(os.path.join(self.root, candidate)):
                return candidate
        return None

    def check(self):
        pending = {(source, target.name) for target in self.targets.values() for source in target.sources
                   if source.endswith(UNIT_SUFFIXES)}
        checked = set()
        while pending:
            path, user = pending.pop()
            checked.add((path, user))
            for line, header in self.includes(path):
                where = f'{path}:{line}: {user} includes {header}'
                owners = self.unit_owners.get(os.path.splitext(header)[0])
                if owners:
                    self.check_linked(where, user, owners)
                    compiled_by = owners
                else:
                    self.check_header_layer(where, user, header)
                    compiled_by = {user}
                pending.update((header, name) for name in compiled_by if (header, name) not in checked)
        return self.errors

    def check_linked(self, where, user, owners):
        """A header beside a unit belongs to the targets that compile the unit: the user must link one."""
        if not owners & self.closures[user]:
            self.errors.append(f'{where}, a header of {", ".join(sorted(owners))}, which it does not link')

    def check_header_layer(self, where, user, header):
        """A header without a unit is compiled into its user, which must stand at or above its folder."""
        target = self.targets[user]
        own = layer_of(target.folder, self.layers)
        theirs = layer_of(os.path.dirname(header), self.layers)
        if own is None:
            return
        if theirs is None and target.is_library:
            self.errors.append(f'{where}, a header of a development aid that only programs may use')
        elif theirs is not None and theirs > own:
            self.errors.append(f'{where}, a header of the higher layer {self.layers[theirs]}')

    def files_read(self):
        return sorted(self.includes_of)


def write_depfile(path, output, inputs):
    with open(path, 'w', encoding='utf-8') as depfile:
        depfile.write(output.replace(' ', '\\ ') + ':')
        for name in inputs:
            depfile.write(' \\\n  ' + name.replace(' ', '\\ '))
        depfile.write('\n')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', required=True, help='the source root')
    parser.add_argument('--model', required=True, help='the target model cmake/Layers.cmake writes')
    parser.add_argument('--stamp', help='touched when the layers hold')
    parser.add_argument('--depfile', help='lists every file read, for the build tool')
    args = parser.parse_args()

    layers, targets = read_model(args.model)
    checker = IncludeChecker(args.root, layers, targets)
    errors = link_errors(layers, targets) + checker.check()
    if args.depfile:
        inputs = [os.path.join(args.root, path) for path in checker.files_read()]
        write_depfile(args.depfile, args.stamp or 'layers', inputs)
    if errors:
        print('Layer check failed (docs/building.md, "Layout"):', file=sys.stderr)
        for error in errors:
            print('  ' + error, file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, 'w', encoding='utf-8'):
            pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
