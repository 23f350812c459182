#!/usr/bin/env bash
# mainwin.sh - builds HX3720.exe, runs it on a virtual display against the simulated instrument (its own
# folder under build/screenshots/mainwin with a fresh database and a settings file naming the simulator's
# port), clicks "连接设备" and "测试", and writes pictures at real size to build/screenshots: mainwin.png
# (the main window after the test), setcomm.png (the communication settings dialog opened by "通讯设置"),
# msgbox.png (the message box a lead length out of range brings) and history.png (the history window
# opened by "查询历史数据", its dates in its date fields). They show how the forms' fonts
# render under the prefix's font substitutions (tools/setup.sh).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
NATIVE="$ROOT/build/native"
PORT=${HX_SCREENSHOT_PORT:-61}
bash "$ROOT/tools/build.sh" windows HX3720
bash "$ROOT/tools/build.sh" native siminstrument winecomm dbcreate
source "$ROOT/tools/display.sh"
unset DISPLAY
hx_start_display

RUN="$ROOT/build/screenshots/mainwin"
rm -rf "$RUN"
mkdir -p "$RUN/config" "$RUN/data"
cp "$ROOT/build/windows/app/HX3720.exe" "$RUN/"
cp -r "$ROOT/build/windows/app/Reports" "$RUN/"
printf '[RestParam]\r\nstrTestUser=Li\r\nstrTestAdd=Room12\r\nstrDevice=A01\r\n[Communication]\r\ngiCommPort=%s\r\ngiBaudRate=6\r\n' \
    "$PORT" >"$RUN/config/SystemFile.ini"
cd "$RUN"
"$NATIVE/tools/dbcreate/dbcreate" data/HX3720.db >/dev/null
"$NATIVE/tools/siminstrument/siminstrument" --port "$PORT" --log sim.log --frame-period 300 --running-frames 3 \
    </dev/null >sim.out 2>&1 &
simulator=$!
LD_PRELOAD="$NATIVE/tools/winecomm/libwinecomm.so" "$ROOT/tools/wine-run.sh" HX3720.exe >program.out 2>&1 &
program=$!
finish() {
    kill "$program" "$simulator" 2>/dev/null || true
    hx_stop_display
}
trap finish EXIT

window=""
for _ in $(seq 60); do
    window=$(xdotool search --name "接地成组测试仪1.0" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.5
done
[ -n "$window" ] || { echo "mainwin.sh: the main window did not appear" >&2; exit 1; }
sleep 2
# Places inside the window (its frame included): the connect button of the tool bar, then the test button.
xdotool mousemove --window "$window" 148 55 click 1
sleep 2
xdotool mousemove --window "$window" 422 400 click 1
sleep "${HX_SCREENSHOT_TEST_TIME:-5}"
picture() { # window file
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$ROOT/build/screenshots/$2"
    echo "mainwin.sh: build/screenshots/$2"
}
# Waits for a window with the name that is not one of the windows given, and prints it.
new_window() { # name known-windows...
    local name=$1 found
    shift
    for _ in $(seq 60); do
        for found in $(xdotool search --onlyvisible --name "$name" 2>/dev/null); do
            [[ " $* " == *" $found "* ]] || { echo "$found"; return; }
        done
        sleep 0.5
    done
    echo "mainwin.sh: no new window named $name appeared" >&2
    return 1
}
picture "$window" mainwin.png
echo "mainwin.sh: simulator log: build/screenshots/mainwin/sim.log"

# The settings button is the tool bar's first.
xdotool mousemove --window "$window" 48 55 click 1
dialog=$(new_window "通讯设置" "$window")
sleep 1
picture "$dialog" setcomm.png
xdotool key Escape

# A lead length out of range (150), confirmed with Enter, brings a message box.
xdotool mousemove --window "$window" 140 282 click --repeat 3 1
xdotool type "150"
xdotool key Return
box=$(new_window "." "$window" "$dialog")
sleep 1
picture "$box" msgbox.png
xdotool key Return

# The history window: the dates of its date fields.
sleep 1
xdotool mousemove --window "$window" 428 55 click 1
history=$(new_window "历史记录查询" "$window" "$dialog" "$box")
sleep 1
picture "$history" history.png
