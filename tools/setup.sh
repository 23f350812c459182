#!/usr/bin/env bash
# setup.sh - turns a fresh Debian 12 machine (run as root) into one that builds and tests the project.
# Idempotent: every step checks its own completion marker, so an interrupted run is redone from the
# step that did not finish, and a failure names that step.
#
#   packages     Debian packages: compilers, LLVM's linker and tools, the compiler cache, Wine, Xvfb, fonts,
#                -dev libraries, test tools, the installer maker, the print server of the printing tests
#   sources      Debian source packages enabled (main suite only: its versions stay downloadable)
#   locale       zh_CN.UTF-8, from which Wine takes ANSI code page 936
#   sqlite       SQLite amalgamation cross-built for MinGW-w64
#   libjpeg      libjpeg-turbo cross-built for MinGW-w64 (static, no SIMD)
#   libpng       libpng cross-built for MinGW-w64 against Debian's MinGW zlib
#   wineprefix   a 64-bit Wine prefix with the CJK font substituted for the forms' fonts
set -euo pipefail

HX_CACHE=${HX_CACHE:-$HOME/.cache/hx3720}
DEPS_PREFIX=$HX_CACHE/mingw-deps
SRC_DIR=$HX_CACHE/src
export WINEPREFIX=${WINEPREFIX:-$HX_CACHE/wine}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
JOBS=$(nproc)

PACKAGES=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
    wine wine64 libwine xvfb xauth x11-apps imagemagick xdotool fonts-wqy-microhei locales
    cmake ninja-build g++ clang libclang-rt-14-dev lld llvm ccache googletest tcl dpkg-dev make
    libsqlite3-dev libjpeg62-turbo-dev libpng-dev zlib1g-dev gettext
    python3 python3-xlrd lua5.4 nsis cups-daemon cups-core-drivers
)

step=""
trap 'echo "setup.sh: step \"$step\" failed" >&2' ERR

mark() { mkdir -p "$HX_CACHE/markers"; touch "$HX_CACHE/markers/$1"; }
done_already() { [ -f "$HX_CACHE/markers/$1" ]; }
log() { echo "setup.sh: $*" >&2; }

install_packages() {
    step=packages
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    log "installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

enable_sources() {
    step=sources
    local list=/etc/apt/sources.list.d/hx3720-sources.sources
    [ -f "$list" ] && return
    cat > "$list" <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    apt-get update -qq
}

make_locale() {
    step=locale
    locale -a 2>/dev/null | grep -qi '^zh_CN.utf8$' && return
    sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' >> /etc/locale.gen
    locale-gen >/dev/null
}

# fetch_source PACKAGE - unpacks a Debian source package under $SRC_DIR and prints its folder.
fetch_source() {
    local pkg=$1 dir=$SRC_DIR/$1
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq "$pkg" >/dev/null 2>&1)
    find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

build_sqlite() {
    step=sqlite
    done_already sqlite-seek-read && return
    log "cross-building SQLite"
    local src; src=$(fetch_source sqlite3)
    (cd "$src" && ./configure -q >/dev/null && make -s sqlite3.c >/dev/null)
    mkdir -p "$DEPS_PREFIX/include" "$DEPS_PREFIX/lib"
    # A file read at an offset given in an OVERLAPPED costs ten times a seek and a read under Wine.
    x86_64-w64-mingw32-gcc-posix -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_WIN32_NO_OVERLAPPED \
        -c "$src/sqlite3.c" -o "$src/sqlite3.o"
    x86_64-w64-mingw32-ar rcs "$DEPS_PREFIX/lib/libsqlite3.a" "$src/sqlite3.o"
    cp "$src/sqlite3.h" "$src/sqlite3ext.h" "$DEPS_PREFIX/include/"
    mark sqlite-seek-read
}

cmake_cross_build() { # SOURCE_DIR CMAKE_ARGS...
    local src=$1; shift
    cmake -S "$src" -B "$src/build-mingw" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" -DHX_DEPS_PREFIX="$DEPS_PREFIX" \
        -DCMAKE_INSTALL_PREFIX="$DEPS_PREFIX" -Wno-dev "$@" >/dev/null
    cmake --build "$src/build-mingw" -j "$JOBS" >/dev/null
    cmake --install "$src/build-mingw" >/dev/null
}

build_libjpeg() {
    step=libjpeg
    done_already libjpeg && return
    log "cross-building libjpeg-turbo"
    local src; src=$(fetch_source libjpeg-turbo)
    cmake_cross_build "$src" -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF
    mark libjpeg
}

build_libpng() {
    step=libpng
    done_already libpng && return
    log "cross-building libpng"
    local src; src=$(fetch_source libpng1.6)
    cmake_cross_build "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include
    mark libpng
}

# The forms name SimSun (also by its Chinese name), MS Sans Serif, Tahoma and Arial, the grid's rich-text
# cells Microsoft Sans Serif; a fresh prefix has no CJK font, so all of them map to WenQuanYi Micro Hei.
# Its outlines keep every stroke of 9-point Chinese and a visible "-", and Wine draws a blank as wide as it
# measures one (a font's bitmap strikes for small sizes lose strokes, or draw blanks wider than they
# measure, so that auto-sized labels lose their last characters). A Chinese value name
# must come through a UTF-16 .reg file: a command line would pass it through the wrong code page. Wine draws
# the window frames itself (no window manager runs under Xvfb), so screenshots show captions and borders.
# A crashed program prints its backtrace and ends instead of waiting behind a crash dialog nobody closes.
write_prefix_registry() {
    local reg=$HX_CACHE/prefix.reg
    python3 - "$reg" <<'PY'
import sys
face = "WenQuanYi Micro Hei"
names = ["宋体", "SimSun", "MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Arial", "MS Shell Dlg",
         "MS Shell Dlg 2"]
lines = ["Windows Registry Editor Version 5.00", "",
         r"[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]"]
lines += [f'"{n}"="{face}"' for n in names]
lines += ["", r"[HKEY_CURRENT_USER\Software\Wine\X11 Driver]", '"Decorated"="N"', '"Managed"="N"']
lines += ["", r"[HKEY_CURRENT_USER\Software\Wine\WineDbg]", '"ShowCrashDialog"=dword:00000000']
open(sys.argv[1], "w", encoding="utf-16").write("\r\n".join(lines) + "\r\n")
PY
    "$ROOT/tools/wine-run.sh" regedit /S "$(winepath_of "$reg")"
}

winepath_of() { echo "Z:${1//\//\\}"; }

# The marker names the prefix: each prefix of the machine (CI's, a checkout's own copy) is made anew once
# when the prefix setup changes.
make_wine_prefix() {
    step=wineprefix
    local marker="wineprefix.v7${WINEPREFIX//\//_}"
    done_already "$marker" && [ -d "$WINEPREFIX/drive_c" ] && return
    log "preparing the Wine prefix $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    WINEARCH=win64 "$ROOT/tools/wine-run.sh" wineboot -i >/dev/null 2>&1
    write_prefix_registry
    wineserver -w
    mark "$marker"
}

install_packages
enable_sources
make_locale
build_sqlite
build_libjpeg
build_libpng
make_wine_prefix
step=""
