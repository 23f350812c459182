#!/usr/bin/env bash
# build.sh [windows|native|all] [TARGET...] - sets up the machine as needed, then configures and builds the
# tree(s) in build/windows (MinGW-w64 cross build) and build/native (Linux g++ with the sanitizers): every
# target, or only the targets named and what they need (each named target must exist in each tree built).
# HX_JOBS sets the parallel jobs (default: every processor), for a machine that several builds share.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
which=${1:-all}
targets=("${@:2}")
case $which in
    windows|native|all) ;;
    *) echo "usage: build.sh [windows|native|all] [TARGET...]" >&2; exit 2 ;;
esac
bash "$ROOT/tools/setup.sh"

configure_and_build() { # TREE CMAKE_ARGS...
    local tree=$1; shift
    if [ ! -f "$ROOT/build/$tree/build.ninja" ]; then
        cmake -S "$ROOT" -B "$ROOT/build/$tree" -G Ninja -DCMAKE_BUILD_TYPE=Debug "$@" >/dev/null
    fi
    cmake --build "$ROOT/build/$tree" -j "${HX_JOBS:-$(nproc)}" ${targets[@]+--target "${targets[@]}"}
}

if [ "$which" = windows ] || [ "$which" = all ]; then
    configure_and_build windows -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" \
        -DHX_DEPS_PREFIX="${HX_CACHE:-$HOME/.cache/hx3720}/mingw-deps"
fi
if [ "$which" = native ] || [ "$which" = all ]; then
    configure_and_build native
fi
