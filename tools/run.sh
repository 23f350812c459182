#!/usr/bin/env bash
# run.sh - sets up the machine as needed, builds the Windows tree and starts HX3720.exe under Wine.
# With no X display set it runs on a virtual display and writes a screenshot of the screen to
# build/screenshots/HX3720.png a few seconds after the start.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
bash "$ROOT/tools/build.sh" windows
source "$ROOT/tools/display.sh"
virtual=${DISPLAY:+no}
hx_start_display
# The export drives a spreadsheet server by program id; test machines have ours.
bash "$ROOT/tools/xlsserver/register.sh" || echo "run.sh: the spreadsheet server was not registered; export fails"

cd "$ROOT/build/windows/app"
"$ROOT/tools/wine-run.sh" HX3720.exe &
program=$!
if [ "${virtual:-yes}" = yes ]; then
    mkdir -p "$ROOT/build/screenshots"
    sleep 5
    import -window root "$ROOT/build/screenshots/HX3720.png"
    echo "run.sh: no display was set; the program runs on the virtual display $DISPLAY."
    echo "run.sh: a screenshot is in build/screenshots/HX3720.png; stop the program with Ctrl+C."
fi
wait "$program"
