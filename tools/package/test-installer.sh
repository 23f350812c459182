#!/usr/bin/env bash
# test-installer.sh - the package's installer under Wine in a fresh prefix (tools/package.sh makes it when
# dist/ has none; the native tree must be built for the simulator). It installs silently, starts the
# installed program through its Start-menu shortcut against the simulated instrument on COM3 (the first
# start's port), connects, runs a test and saves it; starts it again from another folder and finds the same
# records; upgrades it over itself; uninstalls it and finds the records and settings still in place.
# Prints "test-installer.sh: passed" or the first check that failed. Takes one to two minutes.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
NATIVE="$ROOT/build/native"
cmake --build "$NATIVE" --target siminstrument winecomm >/dev/null
version=$(sed -n 's/^project(HX3720 VERSION \([0-9.]*\) .*/\1/p' "$ROOT/CMakeLists.txt")
SETUP="$ROOT/dist/HX3720-$version-win64-setup.exe"
[ -f "$SETUP" ] || bash "$ROOT/tools/package.sh"

WORK=$(mktemp -d /tmp/hx-installer.XXXXXX)
export WINEPREFIX="$WORK/prefix"
source "$ROOT/tools/display.sh"
unset DISPLAY
hx_start_display
WINE="$ROOT/tools/wine-run.sh"
PROGRAM_FOLDER="$WINEPREFIX/drive_c/Program Files/HX3720"
MENU_LINK='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\HX3720\HX3720 接地成组测试仪.lnk'
MENU_LINK_FILE="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/HX3720/HX3720 接地成组测试仪.lnk"
simulator=""
program=""
finish() {
    for pid in $program $simulator; do kill "$pid" 2>/dev/null || true; done
    wineserver -k 2>/dev/null || true
    hx_stop_display
    rm -rf "$WORK"
}
trap finish EXIT

winepath_of() { echo "Z:${1//\//\\}"; }
# A failure leaves a picture of the screen in build/screenshots/test-installer.png.
fail() {
    mkdir -p "$ROOT/build/screenshots"
    import -window root "$ROOT/build/screenshots/test-installer.png" 2>/dev/null || true
    echo "test-installer.sh: $* (screen: build/screenshots/test-installer.png)" >&2
    exit 1
}
check() { # DESCRIPTION COMMAND...
    local what=$1
    shift
    "$@" || fail "$what"
}
# Waits (two minutes at most) for a command to succeed.
wait_for() { # DESCRIPTION COMMAND...
    local what=$1
    shift
    for _ in $(seq 1200); do
        "$@" && return 0
        sleep 0.1
    done
    fail "gave up waiting: $what"
}
records_file() { find "$WINEPREFIX/drive_c/users" -path '*/AppData/Local/HX3720/data/HX3720.db' 2>/dev/null | head -n1; }
record_count() {
    local file; file=$(records_file)
    [ -n "$file" ] || { echo -1; return; }
    python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("select count(*) from LandingTestInfo").fetchone()[0])' "$file"
}
has_records() { [ "$(record_count)" = "$1" ]; }
main_window() { xdotool search --onlyvisible --name '接地成组测试仪1.0' 2>/dev/null | head -n1; }
window_shown() { [ -n "$(main_window)" ]; }
window_count() { xdotool search --onlyvisible --name '接地成组测试仪1.0' 2>/dev/null | wc -l; }
more_windows_than() { [ "$(window_count)" -gt "$1" ]; }
log_has() { grep -q "$1" "$WORK/sim.log" 2>/dev/null; }
frames_after_start() { [ "$(sed -n '/RX F4/,$p' "$WORK/sim.log" | grep -c ' TX ')" -ge "$1" ]; }
program_ended() { ! kill -0 "$program" 2>/dev/null; }
click() { xdotool mousemove --window "$(main_window)" "$1" "$2" click 1; }
# Clicks the tool bar's exit button until the program has ended: a click that comes while the window is
# still being set up is lost.
close_program() {
    for _ in $(seq 60); do
        click 610 55
        for _ in $(seq 20); do
            program_ended && { program=""; return; }
            sleep 0.1
        done
    done
    fail "the program did not end"
}

# Install.
"$WINE" "$(winepath_of "$SETUP")" /S
check "the program is installed" test -f "$PROGRAM_FOLDER/HX3720.exe"
check "the report template is installed" test -f "$PROGRAM_FOLDER/Reports/testReport.pg3"
check "the Start-menu shortcut is made" test -f "$MENU_LINK_FILE"
check "the program has no data folder" test ! -e "$PROGRAM_FOLDER/data"

# First start through the shortcut; connect, test and save.
"$NATIVE/tools/siminstrument/siminstrument" --port 3 --log "$WORK/sim.log" --frame-period 200 --running-frames 1 \
    </dev/null >"$WORK/sim.out" 2>&1 &
simulator=$!
wait_for "the simulator's line" test -e "$WINEPREFIX/dosdevices/com3"
LD_PRELOAD="$NATIVE/tools/winecomm/libwinecomm.so" "$WINE" start /wait "$MENU_LINK" >"$WORK/program.out" 2>&1 &
program=$!
wait_for "the main window" window_shown
check "the first start makes the database in the user's data folder" has_records 0
click 148 55 # the tool bar's connect button
wait_for "the settings' reply after connecting" log_has 'RX F3'
click 422 400 # the test button
wait_for "the test's last frame" frames_after_start 2
# The save is retried until a record is there: the last frame may still be on its way to the window.
for attempt in $(seq 20); do
    shown=$(window_count)
    click 584 400 # the save button
    wait_for "the save's message" more_windows_than "$shown"
    xdotool key Return 2>/dev/null # xdotool complains about the focus of a window without a manager
    has_records 1 && break
    [ "$attempt" -lt 20 ] || fail "the test was not saved"
done
close_program
settings="$(dirname "$(dirname "$(records_file)")")/config/SystemFile.ini"
check "the settings are kept beside the records" test -f "$settings"

# From another folder: the same records, nothing made there.
mkdir -p "$WORK/elsewhere"
(cd "$WORK/elsewhere" && exec "$WINE" 'C:\Program Files\HX3720\HX3720.exe' >"$WORK/program2.out" 2>&1) &
program=$!
wait_for "the main window started from another folder" window_shown
close_program
check "the records are found from another folder" has_records 1
check "nothing is made in the current directory" test -z "$(ls -A "$WORK/elsewhere")"

# Upgrade over itself, then uninstall: the records stay.
"$WINE" "$(winepath_of "$SETUP")" /S
check "the upgrade keeps the records" has_records 1
"$WINE" 'C:\Program Files\HX3720\Uninstall.exe' /S
wait_for "the uninstaller to remove the program's folder" test ! -e "$PROGRAM_FOLDER"
check "the uninstaller removes the Start-menu folder" test ! -e "$(dirname "$MENU_LINK_FILE")"
check "the uninstaller keeps the records" has_records 1
check "the uninstaller keeps the settings" test -f "$settings"
echo "test-installer.sh: passed"
