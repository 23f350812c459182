#!/usr/bin/env bash
# test-installer.sh - the package's installer under Wine in a fresh prefix. It runs tools/package.sh first,
# which builds what changed since the last package and makes the package anew, so the installer tried is
# always the sources' (the simulator and its preload library are built in the native tree, the spreadsheet
# server in the Windows tree, each configured first where it never was). It installs silently, checks that
# the program, its uninstaller, its shortcuts and its uninstall entry show the program's icon, starts the
# installed program through its Start-menu shortcut
# against the simulated instrument on COM3 (the first start's port), connects, runs a test and saves it,
# uploads the instrument's three stored records and saves them, queries the records, prints them from the
# preview to a printer of its own (tools/testing/printer.sh) and exports them through the spreadsheet server
# of the Windows build tree (registered in the prefix as a test machine has it) into the Excel folder beside
# the records; starts it again from another folder and finds the same records; upgrades it over itself;
# uninstalls it and finds the records and settings still in place. Nothing of it reaches the host user's menus.
# Prints "test-installer.sh: passed" or the first check that failed. Takes about two minutes.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
NATIVE="$ROOT/build/native"
bash "$ROOT/tools/build.sh" native siminstrument winecomm >/dev/null
bash "$ROOT/tools/build.sh" windows xlsserver >/dev/null
version=$(sed -n 's/^project(HX3720 VERSION \([0-9.]*\) .*/\1/p' "$ROOT/CMakeLists.txt")
SETUP="$ROOT/dist/HX3720-$version-win64-setup.exe"
ICON="$ROOT/build/package/app/pictures/HX3720.ico"
bash "$ROOT/tools/package.sh"

WORK=$(mktemp -d /tmp/hx-installer.XXXXXX)
export WINEPREFIX="$WORK/prefix"
# Where Wine's menu builder would write the shortcuts' menu entries for the host user (it must not run).
export XDG_DATA_HOME="$WORK/host-data" XDG_CONFIG_HOME="$WORK/host-config"
source "$ROOT/tools/display.sh"
unset DISPLAY
hx_start_display
WINE="$ROOT/tools/wine-run.sh"
# No window manager runs under Xvfb. Left to one, Wine would draw no frame on a box the system draws, leave a
# maximised window at its normal size, and hold the program two seconds at every window it hides (a click
# then is lost); as in the project's prefix, Wine draws the frames and places the windows itself.
for setting in Managed Decorated; do
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v "$setting" /d N /f >/dev/null 2>&1
done
PROGRAM_FOLDER="$WINEPREFIX/drive_c/Program Files/HX3720"
PREVIEW='接地成组测试记录' # the caption of the preview: the report's name
MENU_LINK='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\HX3720\HX3720 接地成组测试仪.lnk'
MENU_LINK_FILE="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/HX3720/HX3720 接地成组测试仪.lnk"
simulator=""
program=""
finish() {
    for pid in $program $simulator; do kill "$pid" 2>/dev/null || true; done
    wineserver -k 2>/dev/null || true
    hx_stop_display
    bash "$ROOT/tools/testing/printer.sh" stop "$WORK/printer"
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
data_folder() { dirname "$(dirname "$(records_file)")"; }
# The program's windows (the main window and its message boxes carry the same caption), the main window first.
program_windows() { xdotool search --onlyvisible --name '接地成组测试仪1.0' 2>/dev/null; }
main_window() { program_windows | head -n1; }
window_shown() { [ -n "$(main_window)" ]; }
window_count() { program_windows | wc -l; }
more_windows_than() { [ "$(window_count)" -gt "$1" ]; }
windows_at_most() { [ "$(window_count)" -le "$1" ]; }
log_has() { grep -q "$1" "$WORK/sim.log" 2>/dev/null; }
# The program closed the port after the instrument's reply to the request matching PATTERN.
port_closed_after() { sed -n "/$1/,\$p" "$WORK/sim.log" | grep -q 'closed the port'; }
frames_after_start() { [ "$(sed -n '/RX F4/,$p' "$WORK/sim.log" | grep -c ' TX ')" -ge "$1" ]; }
program_ended() { ! kill -0 "$program" 2>/dev/null; }
# The program's own process, the owner of its main window: a start through a shortcut returns before the
# program ends, so the process that started it says nothing about the program.
take_program_process() { program=$(xdotool getwindowpid "$(main_window)"); }
# Answers the message box that came up (more windows than WINDOWS) by clicking its OK button, at the middle
# of its bottom row: a key would go wherever the program's keyboard is, which need not be the box yet.
answer_box() { # WINDOWS
    local box width height
    box=$(program_windows | grep -vx "$(main_window)" | tail -n1)
    eval "$(xdotool getwindowgeometry --shell "$box" | grep -E '^(WIDTH|HEIGHT)=' | tr 'A-Z' 'a-z')"
    xdotool mousemove --window "$box" $((width / 2)) $((height - 28)) click 1
    wait_for "the message box to close" windows_at_most "$1"
}
# Presses KEY on the window named NAME until the window named UNTIL shows, or, without UNTIL, until NAME has
# gone: the program takes keys where its keyboard is once the window is active, and a key too many there
# does nothing.
press_until() { # NAME KEY [UNTIL]
    for _ in $(seq 120); do
        if [ -n "${3:-}" ]; then window_named "$3" && return 0; else window_named "$1" || return 0; fi
        xdotool mousemove --window "$(named_window "$1")" 200 200 key "$2" 2>/dev/null || true
        sleep 0.5
    done
    fail "gave up pressing $2 on $1"
}
click() { xdotool mousemove --window "$(main_window)" "$1" "$2" click 1; }
named_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
window_named() { [ -n "$(named_window "$1")" ]; }
window_gone() { ! window_named "$1"; }
# Clicks a point of the client area of the window named NAME. Wine draws the frames itself (no window manager
# runs): the client area of a window whose client is CLIENT_WIDTH x CLIENT_HEIGHT starts after its frame and
# caption.
client_origin() { # NAME CLIENT_WIDTH CLIENT_HEIGHT -> "X Y"
    local width height
    eval "$(xdotool getwindowgeometry --shell "$(named_window "$1")" | grep -E '^(WIDTH|HEIGHT)=' | tr 'A-Z' 'a-z')"
    local frame=$(((width - $2) / 2))
    echo "$frame $((height - $3 - frame))"
}
click_client() { # NAME ORIGIN_X ORIGIN_Y X Y
    xdotool mousemove --window "$(named_window "$1")" $(($2 + $4)) $(($3 + $5)) click 1
}
printed_pages() { [ -s "$WORK/printer/page_log" ] && sed -n 's/.*\] total \([0-9]*\) .*/\1/p' "$WORK/printer/page_log" | tail -n1; }
printed() { [ -n "$(printed_pages)" ]; }
visible_windows() { xdotool search --onlyvisible --name '.' 2>/dev/null | sort; }
# The window that came up since the windows listed in FILE.
new_window() { comm -13 "$1" <(visible_windows) | head -n1; }
new_window_shown() { [ -n "$(new_window "$1")" ]; }
workbook() { find "$WINEPREFIX/drive_c" -name '*.xls' -newer "$WORK/before-export" 2>/dev/null | head -n1; }
exported() { [ -n "$(workbook)" ]; }
# The rows of the workbook's first sheet, its heading included, read by an independent reader (the system's
# Python has it).
workbook_rows() { /usr/bin/python3 -c 'import sys, xlrd; print(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).nrows)' "$(workbook)" 2>/dev/null; }
workbook_holds() { [ "$(workbook_rows)" = "$1" ]; }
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
check "the program, its uninstaller and its shortcuts show the program's icon" python3 "$ROOT/tools/package/check_icon.py" \
    "$ICON" "$PROGRAM_FOLDER/HX3720.exe" "$PROGRAM_FOLDER/Uninstall.exe" "$MENU_LINK_FILE" \
    "$(dirname "$MENU_LINK_FILE")/卸载 HX3720.lnk" "$WINEPREFIX/drive_c/users/Public/Desktop/HX3720.lnk"
uninstall_icon() { "$WINE" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\HX3720' /v DisplayIcon 2>/dev/null; }
check "the uninstall entry shows the program's icon" grep -q 'HX3720\\HX3720.exe,0' <(uninstall_icon)

# First start through the shortcut; connect, test and save.
"$NATIVE/tools/siminstrument/siminstrument" --port 3 --log "$WORK/sim.log" --frame-period 200 --running-frames 1 \
    --generate 3 </dev/null >"$WORK/sim.out" 2>&1 &
simulator=$!
wait_for "the simulator's line" test -e "$WINEPREFIX/dosdevices/com3"
bash "$ROOT/tools/testing/printer.sh" start "$WORK/printer"
"$WINE" "$(winepath_of "$ROOT/build/windows/tools/xlsserver/xlsserver.exe")" /RegServer
export CUPS_SERVER="$WORK/printer/cups.sock"
LD_PRELOAD="$NATIVE/tools/winecomm/libwinecomm.so" "$WINE" start "$MENU_LINK" >"$WORK/program.out" 2>&1
wait_for "the main window" window_shown
take_program_process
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
    answer_box "$shown"
    has_records 1 && break
    [ "$attempt" -lt 20 ] || fail "the test was not saved"
done

# Upload: the history window reads the instrument's three records (the port closes after the third); its
# save button stores them.
click 235 55 # the tool bar's upload button
wait_for "the history window" window_named '测试仪历史数据'
wait_for "the third stored record" port_closed_after 'RX F1 02'
read -r x y < <(client_origin '测试仪历史数据' 1232 503)
shown=$(window_count)
click_client '测试仪历史数据' "$x" "$y" 965 483 # its save button
wait_for "the upload's save message" more_windows_than "$shown"
answer_box "$shown"
check "the uploaded records are saved" has_records 4
click_client '测试仪历史数据' "$x" "$y" 1165 483 # its close button
wait_for "the history window to close" window_gone '测试仪历史数据'

# Query and print: the query window (a dialog frame like the history window's, 1244 x 537 in all) lists the
# records; its print button shows the preview (captioned with the report's name), where Ctrl+P opens the
# print dialog once the pages are built; Enter confirms it and the pages come out of the printer.
click 425 55 # the tool bar's query button
wait_for "the query window" window_named '历史记录查询'
click_client '历史记录查询' "$x" "$y" 980 21 # its query button
click_client '历史记录查询' "$x" "$y" 1070 $((537 - y - x - 41 + 20)) # its print button
wait_for "the preview" window_named "$PREVIEW"
press_until "$PREVIEW" ctrl+p '打印' # refused while the pages are being built
press_until '打印' Return
wait_for "the printed pages" printed
check "the records are printed" test "$(printed_pages)" -ge 1
press_until "$PREVIEW" Escape

# Export: the query window's export button asks for the file in the save dialog, whose Save button (64 and
# 59 pixels from the dialog's right and bottom) takes the name offered; the workbook is written.
touch "$WORK/before-export"
visible_windows >"$WORK/windows"
click_client '历史记录查询' "$x" "$y" 980 $((537 - y - x - 41 + 20)) # its export button
wait_for "the save dialog" new_window_shown "$WORK/windows"
dialog=$(new_window "$WORK/windows")
eval "$(xdotool getwindowgeometry --shell "$dialog" | grep -E '^(WIDTH|HEIGHT)=' | tr 'A-Z' 'a-z')"
xdotool mousemove --window "$dialog" $((width - 64)) $((height - 59)) click 1
wait_for "the exported workbook" exported
check "the workbook is written in the Excel folder beside the records" \
    test "$(dirname "$(workbook)")" = "$(data_folder)/Excel"
# The server writes the workbook empty first, then filled. The query's days are today's by default: the
# test saved above, not the instrument's older records.
wait_for "the workbook to hold the heading and the test saved today" workbook_holds 2
# Its close button (unless the last Escape closed the window already).
if window_named '历史记录查询'; then click_client '历史记录查询' "$x" "$y" 1160 $((537 - y - x - 41 + 20)); fi
wait_for "the query window to close" window_gone '历史记录查询'
close_program
settings="$(data_folder)/config/SystemFile.ini"
check "the settings are kept beside the records" test -f "$settings"

# From another folder: the same records, nothing made there.
mkdir -p "$WORK/elsewhere"
(cd "$WORK/elsewhere" && exec "$WINE" 'C:\Program Files\HX3720\HX3720.exe' >"$WORK/program2.out" 2>&1) &
wait_for "the main window started from another folder" window_shown
take_program_process
close_program
check "the records are found from another folder" has_records 4
check "nothing is made in the current directory" test -z "$(ls -A "$WORK/elsewhere")"

# Upgrade over itself, then uninstall: the records stay.
"$WINE" "$(winepath_of "$SETUP")" /S
check "the upgrade keeps the records" has_records 4
"$WINE" 'C:\Program Files\HX3720\Uninstall.exe' /S
wait_for "the uninstaller to remove the program's folder" test ! -e "$PROGRAM_FOLDER"
check "the uninstaller removes the Start-menu folder" test ! -e "$(dirname "$MENU_LINK_FILE")"
check "the uninstaller keeps the records" has_records 4
check "the uninstaller keeps the settings" test -f "$settings"
check "no menu entries are written for the host user" test -z "$(find "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" -type f 2>/dev/null)"
echo "test-installer.sh: passed"
