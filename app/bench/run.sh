#!/usr/bin/env bash
# run.sh [TREE] - the upload figure of the record windows' benchmark under Wine: starts a simulated instrument
# with 100 stored records on COM71 at 9600 baud and times the upload of all of them (the benchmark's other
# figures are tools/bench.sh's). TREE is the Windows build tree (default build/windows; an optimised tree
# gives the figures to report); the simulator and the modem-line library come from build/native.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
tree=$(realpath "${1:-$ROOT/build/windows}")
native=$ROOT/build/native
bench=$tree/app/app_record_bench.exe
sim=$native/tools/siminstrument/siminstrument
port=71
for needed in "$bench" "$sim" "$native/tools/winecomm/libwinecomm.so"; do
    [ -e "$needed" ] || { echo "run.sh: $needed is missing; build both trees first" >&2; exit 1; }
done
source "$ROOT/tools/display.sh"
hx_start_display

link=$WINEPREFIX/dosdevices/com$port
log=$(mktemp)
rm -f "$link"
"$sim" --port "$port" --generate 100 --log "$log" </dev/null >/dev/null 2>&1 &
sim_pid=$!
stop_sim() {
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
    rm -f "$log"
    hx_stop_display
}
trap stop_sim EXIT
for _ in $(seq 100); do [ -L "$link" ] && break; sleep 0.05; done

LD_PRELOAD=$native/tools/winecomm/libwinecomm.so "$ROOT/tools/wine-run.sh" "$bench" upload "$port"
