#!/usr/bin/env bash
# test.sh - sets up the machine as needed, builds both trees and runs every test: the native tree's
# (sanitizers, fuzz replays) and the Windows tree's under Wine. Extra arguments go to both ctest runs;
# HX_JOBS sets the parallel jobs of the build and of both runs (default: every processor).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
bash "$ROOT/tools/build.sh" all
source "$ROOT/tools/display.sh"
hx_start_display

status=0
echo "== native tests"
ctest --test-dir "$ROOT/build/native" --output-on-failure -j "${HX_JOBS:-$(nproc)}" "$@" || status=1
echo "== Windows tests under Wine"
ctest --test-dir "$ROOT/build/windows" --output-on-failure -j "${HX_JOBS:-$(nproc)}" "$@" || status=1
exit $status
