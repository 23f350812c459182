# sim-control.sh - sourced by the scripts that start simulated instruments for tests (app/tests/sims.sh,
# tools/winecomm/sim-fixture.sh). A simulator named NAME writes NAME.log (its byte log), NAME.out (its
# messages) and NAME.pid in the state folder.

# sim_launch SIM PORT NAME ARGS... - starts a simulator on COM PORT of WINEPREFIX, in a session of its own
# so that ending the starting script does not end it.
sim_launch() {
    local sim=$1 port=$2 name=$3
    shift 3
    rm -f "$WINEPREFIX/dosdevices/com$port" "$name.log"
    setsid "$sim" --port "$port" --log "$name.log" "$@" </dev/null >"$name.out" 2>&1 &
    echo $! >"$name.pid"
}

# sim_await PORT NAME - waits until the simulator's COM link is there (the deadline only guards a failure).
sim_await() {
    local port=$1 name=$2 link
    link="$WINEPREFIX/dosdevices/com$port"
    local deadline=$((SECONDS + 20))
    until [ -L "$link" ]; do
        if [ "$SECONDS" -ge "$deadline" ] || ! sim_running "$name" starting; then
            echo "${0##*/}: the simulator on COM$port did not come up:" >&2
            cat "$name.out" >&2
            return 1
        fi
        sleep 0.05
    done
}

# The simulator a NAME.pid records, if that process still is one; with "starting", also while the process
# is still on its way to it (the launching shell or setsid, before they run it: a loaded machine is slow).
sim_running() {
    local pid comm
    pid=$(cat "$1.pid" 2>/dev/null) || return 1
    comm=$(cat "/proc/$pid/comm" 2>/dev/null) || return 1
    case "$comm" in
    siminstrument) return 0 ;;
    bash | setsid) [ "${2:-}" = starting ] ;;
    *) return 1 ;;
    esac
}

# sim_stop NAME... - asks every recorded simulator to end at once, then waits for each (a simulator that
# has not ended after five seconds is killed).
sim_stop() {
    local name pids=()
    for name in "$@"; do
        if sim_running "$name"; then
            pids+=("$(cat "$name.pid")")
            kill "${pids[-1]}" 2>/dev/null || true
        fi
        rm -f "$name.pid"
    done
    local pid
    for pid in "${pids[@]}"; do
        timeout 5 tail -s 0.1 --pid="$pid" -f /dev/null || kill -KILL "$pid" 2>/dev/null || true
    done
}
