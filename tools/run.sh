#!/usr/bin/env bash
# run.sh - sets up the machine as needed, builds what it runs and starts HX3720.exe under Wine, with the
# simulated instrument on the COM port the program's settings file names (config\SystemFile.ini beside
# the program; COM3 when there is none) and a fresh database when build/windows/app/data has none. It builds
# the program with the report template its record windows print with (build/windows/app/Reports) and the
# spreadsheet server its export drives, and in the native tree the simulator, the database maker and the
# preload library that gives the simulator's line its modem lines; no tests (tools/test.sh builds them).
# With no X display set it runs on a virtual display and writes a screenshot of the screen to
# build/screenshots/HX3720.png once the main window has shown. Stop it with Ctrl+C.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
bash "$ROOT/tools/build.sh" native siminstrument dbcreate winecomm
bash "$ROOT/tools/build.sh" windows HX3720 xlsserver
source "$ROOT/tools/display.sh"
virtual=${DISPLAY:+no}
hx_start_display
# The export drives a spreadsheet server by program id; test machines have ours.
bash "$ROOT/tools/xlsserver/register.sh" || echo "run.sh: the spreadsheet server was not registered; export fails"

APP="$ROOT/build/windows/app"
NATIVE="$ROOT/build/native"
mkdir -p "$APP/config" "$ROOT/build/run"
cd "$APP"
[ -f data/HX3720.db ] || "$NATIVE/tools/dbcreate/dbcreate" data/HX3720.db
port=3
if [ -f config/SystemFile.ini ]; then
    configured=$(sed -n 's/^giCommPort=\([0-9]*\).*/\1/p' config/SystemFile.ini | head -n1)
    port=${configured:-3}
fi

"$NATIVE/tools/siminstrument/siminstrument" --port "$port" --log "$ROOT/build/run/sim.log" \
    </dev/null >"$ROOT/build/run/sim.out" 2>&1 &
simulator=$!
program=""
stop_all() {
    kill $program "$simulator" 2>/dev/null || true
    hx_stop_display
}
trap stop_all EXIT
trap 'exit 130' INT TERM
echo "run.sh: the simulated instrument answers on COM$port (log: build/run/sim.log)."

# The preload library gives the simulator's pseudo-terminal the modem lines a serial port has.
LD_PRELOAD="$NATIVE/tools/winecomm/libwinecomm.so" "$ROOT/tools/wine-run.sh" HX3720.exe &
program=$!
echo "run.sh: HX3720.exe started."
if [ "${virtual:-yes}" = yes ]; then
    mkdir -p "$ROOT/build/screenshots"
    # A first start on a busy machine can take many seconds; the picture waits for the main window, then
    # gives it a moment to paint.
    for _ in $(seq 120); do
        xdotool search --onlyvisible --name '接地成组测试仪' >/dev/null 2>&1 && break
        kill -0 "$program" 2>/dev/null || { echo "run.sh: HX3720.exe ended before its window showed" >&2; exit 1; }
        sleep 0.5
    done
    sleep "${HX_SCREENSHOT_DELAY:-2}"
    import -window root "$ROOT/build/screenshots/HX3720.png"
    echo "run.sh: no display was set; the program runs on the virtual display $DISPLAY."
    echo "run.sh: a screenshot is in build/screenshots/HX3720.png; stop the program with Ctrl+C."
fi
wait "$program"
