#!/usr/bin/env bash
# sim-fixture.sh start|stop NATIVE_TREE PORT STATE_DIR - starts the simulated instrument on COM PORT of the
# project's Wine prefix for the tests that talk to it, and stops it again. The simulator's byte log is
# STATE_DIR/sim.log.
set -euo pipefail
action=$1 tree=$2 port=$3 state=$4
sim="$tree/tools/siminstrument/siminstrument"
export WINEPREFIX=${WINEPREFIX:-${HX_CACHE:-$HOME/.cache/hx3720}/wine}
source "$(dirname "$0")/../siminstrument/sim-control.sh"

case "$action" in
start)
    sim_stop "$state/sim"  # a start repeated without its stop (ctest --repeat) must not leave the earlier one
    for needed in "$sim" "$tree/tools/winecomm/libwinecomm.so"; do
        [ -e "$needed" ] || { echo "sim-fixture: $needed is missing; build the native tree first" >&2; exit 1; }
    done
    mkdir -p "$state"
    sim_launch "$sim" "$port" "$state/sim" --frame-period 200 --running-frames 2
    sim_await "$port" "$state/sim" || { sim_stop "$state/sim"; exit 1; }
    ;;
stop)
    sim_stop "$state/sim"
    ;;
esac
