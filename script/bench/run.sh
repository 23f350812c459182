#!/usr/bin/env bash
# run.sh - builds the script benchmark optimised and without sanitizers in build/bench, then runs it.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
cmake -S "$ROOT" -B "$ROOT/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHX_SANITIZE=OFF >/dev/null
cmake --build "$ROOT/build/bench" --target script_bench
cd "$ROOT/build/bench" && ./script/script_bench
