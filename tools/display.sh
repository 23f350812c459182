# display.sh - sourced by the scripts that need an X display and a running wineserver.
# Starts Xvfb when no display is set, and Wine's server and background services for the whole script; both
# end when the script exits (hx_stop_display, run by the EXIT trap this sets or by the script's own trap).
#
# Wine's server and services, started by whichever program of the prefix comes first, inherit that
# program's output and outlive it: a ctest entry that happened to start them kept its output open, and so
# did not end, until the server ended (minutes later, once the whole run went quiet). So they are started
# here detached from every pipe, and a Wine program that waits for its input to end keeps them running,
# so no pause between the run's programs lets them end and a later program start them again.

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
    fi
    trap hx_stop_display EXIT
    export WINEPREFIX=${WINEPREFIX:-${HX_CACHE:-$HOME/.cache/hx3720}/wine}
    hx_start_wine_services
}

# Starts the prefix's server unless one runs (another run that shares the prefix keeps it then), and its
# services, kept by a program that reads its input until the feed ends: when hx_stop_display ends the feed,
# or within a second of this shell's end however it ended. The shell holds no end of the feed's pipe, so
# no program it starts can keep the feed open.
hx_start_wine_services() {
    local wine_run; wine_run="$(dirname "${BASH_SOURCE[0]}")/wine-run.sh"
    HX_STARTED_WINESERVER=
    if wineserver -p5 </dev/null >/dev/null 2>&1; then HX_STARTED_WINESERVER=1; fi
    (exec tail -f /dev/null --pid=$$) > >("$wine_run" cmd /c "set /p line=" >/dev/null 2>&1) &
    HX_WINE_KEEPER_FEED=$!
    # Returns once the services run (whichever of the two programs came first started them).
    "$wine_run" wineboot >/dev/null 2>&1 </dev/null
}

hx_stop_display() {
    if [ -n "${HX_WINE_KEEPER_FEED:-}" ]; then
        kill "$HX_WINE_KEEPER_FEED" 2>/dev/null || true
        HX_WINE_KEEPER_FEED=
        # A server this shell started ends with its last program; a program still running two minutes
        # after the keeper was left behind by a test and ends with the server.
        if [ -n "${HX_STARTED_WINESERVER:-}" ]; then
            timeout 120 wineserver -w 2>/dev/null || wineserver -k 2>/dev/null || true
        fi
    fi
    if [ -n "${HX_STARTED_DISPLAY:-}" ]; then
        kill "$HX_XVFB_PID" 2>/dev/null || true
        HX_STARTED_DISPLAY=
    fi
}
