#!/usr/bin/env bash
# sim-fixture.sh start|stop NATIVE_TREE PORT STATE_DIR - starts the simulated instrument on COM PORT of the
# project's Wine prefix for the tests that talk to it, and stops it again. The simulator's byte log is
# STATE_DIR/sim.log.
set -euo pipefail
action=$1 tree=$2 port=$3 state=$4
sim="$tree/tools/siminstrument/siminstrument"
export WINEPREFIX=${WINEPREFIX:-${HX_CACHE:-$HOME/.cache/hx3720}/wine}
link="$WINEPREFIX/dosdevices/com$port"

# Stops the simulator a start left (a recorded process that is no simulator any more is left).
stop() {
    [ -f "$state/sim.pid" ] || return 0
    pid=$(cat "$state/sim.pid")
    rm -f "$state/sim.pid"
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = siminstrument ] || return 0
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -KILL "$pid" 2>/dev/null || true
}

case "$action" in
start)
    stop  # a start repeated without its stop (ctest --repeat) must not leave the earlier one running
    for needed in "$sim" "$tree/tools/winecomm/libwinecomm.so"; do
        [ -e "$needed" ] || { echo "sim-fixture: $needed is missing; build the native tree first" >&2; exit 1; }
    done
    mkdir -p "$state"
    rm -f "$link"
    setsid "$sim" --port "$port" --log "$state/sim.log" --frame-period 200 --running-frames 2 \
        </dev/null >"$state/sim.out" 2>&1 &
    echo $! >"$state/sim.pid"
    for _ in $(seq 400); do
        [ -L "$link" ] && exit 0
        sleep 0.05
    done
    echo "sim-fixture: the simulator did not come up:" >&2
    cat "$state/sim.out" >&2
    exit 1
    ;;
stop)
    stop
    ;;
esac
