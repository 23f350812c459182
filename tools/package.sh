#!/usr/bin/env bash
# package.sh - the operator's program as a Windows package, in dist/:
#   HX3720-<version>-win64/            the program, optimised and stripped, its report template, a default
#                                      settings file, an empty data folder (the records are kept there) and
#                                      the operator's readme in Chinese and English
#   HX3720-<version>-win64.zip         that folder, to unpack anywhere the operator can write
#   HX3720-<version>-win64-setup.exe   the installer (tools/package/HX3720.nsi)
# The version is the project's (CMakeLists.txt). The optimised program is built in build/package, with
# HX_JOBS parallel jobs (default: every processor, as the other scripts). Like them it sets the machine up
# first (tools/setup.sh: packages, cross-built libraries, the Wine prefix), so its first run on a fresh
# machine takes that long. Prints the sizes.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PACKAGE="$ROOT/tools/package"
TREE="$ROOT/build/package"
bash "$ROOT/tools/setup.sh"

if [ ! -f "$TREE/build.ninja" ]; then
    cmake -S "$ROOT" -B "$TREE" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" \
        -DHX_DEPS_PREFIX="${HX_CACHE:-$HOME/.cache/hx3720}/mingw-deps" >/dev/null
fi
cmake --build "$TREE" -j "${HX_JOBS:-$(nproc)}" --target HX3720
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$TREE/CMakeCache.txt")
name="HX3720-$version-win64"
DIST="$ROOT/dist"
STAGE="$DIST/$name"
rm -rf "$STAGE" "$DIST/$name.zip" "$DIST/$name-setup.exe"
mkdir -p "$STAGE/Reports" "$STAGE/config" "$STAGE/data"

# Texts for Notepad: CRLF lines, the readmes UTF-8 with a byte-order mark.
windows_text() { sed 's/$/\r/' "$1"; }
readme() { # SOURCE TARGET
    { printf '\xef\xbb\xbf'; windows_text "$1" | sed "s/@VERSION@/$version/"; } >"$2"
}
x86_64-w64-mingw32-strip -o "$STAGE/HX3720.exe" "$TREE/app/HX3720.exe"
cp "$ROOT/resources/reports/testReport.pg3" "$STAGE/Reports/"
windows_text "$PACKAGE/SystemFile.ini" >"$STAGE/config/SystemFile.ini"
readme "$PACKAGE/readme-en.txt" "$STAGE/README.txt"
readme "$PACKAGE/readme-zh.txt" "$STAGE/使用说明.txt"

# The zip keeps the empty data folder: its presence tells the program to keep the records beside it.
(cd "$DIST" && python3 - "$name" <<'PY'
import os, sys, zipfile
root = sys.argv[1]
with zipfile.ZipFile(root + '.zip', 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
    for folder, subfolders, files in os.walk(root):
        subfolders.sort()
        archive.write(folder, folder + '/')
        for file in sorted(files):
            archive.write(os.path.join(folder, file))
PY
)
# The installer wears the program's icon, which the build drew.
makensis -V2 -DVERSION="$version" -DSTAGE="$STAGE" -DOUTFILE="$DIST/$name-setup.exe" \
    -DICON="$TREE/app/pictures/HX3720.ico" "$PACKAGE/HX3720.nsi"

# Every executable shipped imports only DLLs Windows has, and shows the program's icon.
python3 "$ROOT/tools/testing/check_imports.py" x86_64-w64-mingw32-objdump "$STAGE/HX3720.exe" "$DIST/$name-setup.exe"
python3 "$PACKAGE/check_icon.py" "$TREE/app/pictures/HX3720.ico" "$STAGE/HX3720.exe" "$DIST/$name-setup.exe"

size() { du -sk --apparent-size "$1" | awk '{ printf "%.1f MB", $1 / 1024 }'; }
echo "package.sh: dist/$name/ $(size "$STAGE"), dist/$name.zip $(size "$DIST/$name.zip"),"\
     "dist/$name-setup.exe $(size "$DIST/$name-setup.exe")"
