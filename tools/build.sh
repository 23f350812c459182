#!/usr/bin/env bash
# build.sh [windows|native|all] - sets up the machine as needed, then configures and builds the tree(s)
# in build/windows (MinGW-w64 cross build) and build/native (Linux g++ with the sanitizers).
# HX_JOBS sets the parallel jobs (default: every processor), for a machine that several builds share.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
which=${1:-all}
bash "$ROOT/tools/setup.sh"

configure_and_build() { # TREE CMAKE_ARGS...
    local tree=$1; shift
    if [ ! -f "$ROOT/build/$tree/build.ninja" ]; then
        cmake -S "$ROOT" -B "$ROOT/build/$tree" -G Ninja -DCMAKE_BUILD_TYPE=Debug "$@" >/dev/null
    fi
    cmake --build "$ROOT/build/$tree" -j "${HX_JOBS:-$(nproc)}"
}

if [ "$which" = windows ] || [ "$which" = all ]; then
    configure_and_build windows -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" \
        -DHX_DEPS_PREFIX="${HX_CACHE:-$HOME/.cache/hx3720}/mingw-deps"
fi
if [ "$which" = native ] || [ "$which" = all ]; then
    configure_and_build native
fi
