#!/usr/bin/env bash
# bench.sh - the benchmarks: builds optimised trees of its own (build/bench-native and build/bench-windows,
# Release, no sanitizers) with only the benchmarks' targets, runs every benchmark of the list below (the
# Windows ones under Wine, on a display of their own when none is set) and prints their lines,
#   NAME: X UNIT against ANCHOR Y UNIT, ratio R (goal G)
# then, as its last line, "N of M goals met" (a goal is met when R <= G; every goal of a benchmark that
# fails, or that prints fewer figures than it carries, counts as not met). HX_JOBS sets the build's parallel
# jobs (default: every processor). Not run by CI nor by tools/test.sh: figures need a quiet machine.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
HX_CACHE=${HX_CACHE:-$HOME/.cache/hx3720}

# One benchmark a line: TREE (native or windows), the goals it carries, its targets (comma-separated) and its
# command, run in the tree's folder (under Wine in the Windows tree).
BENCHMARKS=(
    "native  5 script_bench                               script/script_bench"
    "windows 5 script_bench                               script/script_bench.exe"
    "windows 1 start_bench,bare_window,windows_floor,app_painted_start  tools/startbench/start_bench.exe app/app_painted_start.exe"
    "windows 5 grid_paint_bench                           grid/grid_paint_bench.exe"
    "windows 2 grid_editor_bench                          grid/grid_editor_bench.exe"
    "windows 1 celltext_paint_bench                       celltext/celltext_paint_bench.exe"
    "windows 3 celltext_threads_bench                     celltext/celltext_threads_bench.exe"
    "windows 8 editors_mask_paste_bench                   editors/editors_mask_paste_bench.exe"
    "windows 3 app_record_bench                           app/app_record_bench.exe query"
    "windows 1 app_record_bench,xlsserver                 app/app_record_bench.exe export"
)

bash "$ROOT/tools/setup.sh"

# Lua 5.4, the script benchmark's anchor, built from Debian's source package (kept out of the repository).
lua_source() {
    local folder=$HX_CACHE/src/lua5.4
    if ! ls -d "$folder"/lua5.4-*/src >/dev/null 2>&1; then
        rm -rf "$folder" && mkdir -p "$folder"
        (cd "$folder" && apt-get source -qq lua5.4 >/dev/null 2>&1)
    fi
    ls -d "$folder"/lua5.4-*/src | head -n 1
}
LUA_SOURCE=$(lua_source)

configure() { # TREE CMAKE_ARGS...
    local tree=$ROOT/build/bench-$1; shift
    [ -f "$tree/build.ninja" ] && return
    cmake -S "$ROOT" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHX_SANITIZE=OFF \
        -DHX_LUA_SOURCE="$LUA_SOURCE" "$@" >/dev/null
}
configure native
configure windows -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" -DHX_DEPS_PREFIX="$HX_CACHE/mingw-deps"

targets_of() { # TREE
    local tree target_list rest
    for line in "${BENCHMARKS[@]}"; do
        read -r tree _ target_list rest <<<"$line"
        [ "$tree" = "$1" ] && echo "${target_list//,/ }"
    done
}
jobs=${HX_JOBS:-$(nproc)}
# The program's start needs its database; dbcreate is native.
# shellcheck disable=SC2046
cmake --build "$ROOT/build/bench-native" -j "$jobs" --target dbcreate $(targets_of native)
# shellcheck disable=SC2046
cmake --build "$ROOT/build/bench-windows" -j "$jobs" --target $(targets_of windows)
app_data=$ROOT/build/bench-windows/app/data
[ -f "$app_data/HX3720.db" ] || "$ROOT/build/bench-native/tools/dbcreate/dbcreate" "$app_data/HX3720.db"

source "$ROOT/tools/display.sh"
hx_start_display
# The export's figure drives the spreadsheet server of this tree.
bash "$ROOT/tools/xlsserver/register.sh" "$ROOT/build/bench-windows/tools/xlsserver/xlsserver.exe" >/dev/null

met=0
goals=0
result_line='^[^:]+: .* against .*, ratio ([0-9.]+) \(goal ([0-9.]+)\)$'
for line in "${BENCHMARKS[@]}"; do
    read -r tree carried _ command <<<"$line"
    runner=()
    # Through the tests' runner: the desktop Wine starts for the first window inherits the output and
    # outlives the benchmark, and the output read here would not end before the server does.
    [ "$tree" = windows ] && runner=("$ROOT/tools/wine-test.py")
    status=0
    # shellcheck disable=SC2086
    output=$(cd "$ROOT/build/bench-$tree" && "${runner[@]}" $command 2>&1) || status=$?
    output=${output//$'\r'/}  # Windows programs end their lines with CR LF
    echo "$output"
    goals=$((goals + carried))
    if [ "$status" -ne 0 ]; then
        echo "$command: failed, its $carried goals not met"
        continue
    fi
    printed=0
    while IFS= read -r figure; do
        [[ $figure =~ $result_line ]] || continue
        printed=$((printed + 1))
        if awk -v r="${BASH_REMATCH[1]}" -v g="${BASH_REMATCH[2]}" 'BEGIN { exit !(r <= g) }'; then
            met=$((met + 1))
        fi
    done <<<"$output"
    if [ "$printed" -ne "$carried" ]; then
        echo "$command: printed $printed figures of its $carried"
        [ "$printed" -gt "$carried" ] && goals=$((goals + printed - carried))
    fi
done
echo "$met of $goals goals met"
