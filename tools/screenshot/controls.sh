#!/usr/bin/env bash
# controls.sh - builds and starts the controls sample under Wine on a virtual display and writes a
# screenshot of the screen to build/screenshots/controls.png.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
bash "$ROOT/tools/build.sh" windows controls_sample
source "$ROOT/tools/display.sh"
unset DISPLAY
hx_start_display
mkdir -p "$ROOT/build/screenshots"
cd "$ROOT/build/windows/platform/ui"
"$ROOT/tools/wine-run.sh" controls_sample.exe &
program=$!
sleep "${HX_SCREENSHOT_DELAY:-5}"
import -window root "$ROOT/build/screenshots/controls.png"
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
echo "controls.sh: build/screenshots/controls.png"
