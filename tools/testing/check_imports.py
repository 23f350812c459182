#!/usr/bin/env python3
"""check_imports.py OBJDUMP PROGRAM... - fails when a program imports a DLL that Windows does not ship: an
operator's PC has none of the build machine's libraries beside the program."""
import subprocess
import sys

WINDOWS_DLLS = {
    'advapi32.dll', 'comctl32.dll', 'comdlg32.dll', 'gdi32.dll', 'gdiplus.dll', 'imm32.dll', 'kernel32.dll',
    'msimg32.dll', 'msvcrt.dll', 'ole32.dll', 'oleaut32.dll', 'shell32.dll', 'shlwapi.dll', 'user32.dll',
    'usp10.dll', 'uxtheme.dll', 'version.dll', 'winspool.drv', 'ws2_32.dll',
}


def imported_dlls(objdump, program):
    dump = subprocess.run([objdump, '-p', program], check=True, capture_output=True, text=True).stdout
    return sorted(line.split(':', 1)[1].strip() for line in dump.splitlines() if 'DLL Name:' in line)


def main(objdump, programs):
    foreign = [(program, dll) for program in programs for dll in imported_dlls(objdump, program)
               if dll.lower() not in WINDOWS_DLLS]
    for program, dll in foreign:
        print(f'error: {program} imports {dll}, which Windows does not ship', file=sys.stderr)
    return 1 if foreign else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2:]))
