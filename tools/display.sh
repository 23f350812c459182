# display.sh - sourced by the scripts that need an X display and a running wineserver.
# Starts Xvfb when no display is set (stopped when the script exits) and keeps the prefix's wineserver
# alive between programs (each Wine process start then costs about half a second instead of two or
# three). The server is never killed: other runs may share the prefix; it ends by itself 15 seconds
# after its last program.

hx_start_display() {
    if [ -z "${DISPLAY:-}" ]; then
        local fifo; fifo=$(mktemp -u)
        mkfifo "$fifo"
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
        HX_XVFB_PID=$!
        local number; read -r number <"$fifo"
        rm -f "$fifo"
        export DISPLAY=":$number"
        HX_STARTED_DISPLAY=1
        trap hx_stop_display EXIT
    fi
    export WINEPREFIX=${WINEPREFIX:-${HX_CACHE:-$HOME/.cache/hx3720}/wine}
    # Fails when a server of the prefix already runs (another run keeps it), which is as good.
    wineserver -p15 </dev/null >/dev/null 2>&1 || true
    # Wine's background services start with the first program and inherit its output; started here,
    # detached from every pipe, they cannot keep a test's output open after the test has ended.
    "$(dirname "${BASH_SOURCE[0]}")/wine-run.sh" wineboot >/dev/null 2>&1 </dev/null
}

hx_stop_display() {
    if [ -n "${HX_STARTED_DISPLAY:-}" ]; then
        kill "$HX_XVFB_PID" 2>/dev/null || true
    fi
}
