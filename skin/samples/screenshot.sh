#!/usr/bin/env bash
# screenshot.sh - builds and starts the skin sample under Wine on a virtual display and writes a
# screenshot of the screen to build/screenshots/skin.png.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
bash "$ROOT/tools/build.sh" windows skin_sample
source "$ROOT/tools/display.sh"
unset DISPLAY
hx_start_display
mkdir -p "$ROOT/build/screenshots"
cd "$ROOT/build/windows/skin"
"$ROOT/tools/wine-run.sh" skin_sample.exe &
program=$!
sleep "${HX_SCREENSHOT_DELAY:-6}"
import -window root "$ROOT/build/screenshots/skin.png"
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
echo "screenshot.sh: build/screenshots/skin.png"
