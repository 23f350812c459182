#!/usr/bin/env bash
# printer.sh start|stop STATE - a printer for the tests: a print server of this run alone (Debian's
# cups-daemon, which tools/setup.sh installs) with one PostScript printer "HX-Test", the default, that
# writes each job to a file. Wine lists the server's printers when its programs find it through
# CUPS_SERVER=STATE/cups.sock. After a job STATE/printed.ps holds what it printed and STATE/page_log gains
# a line "HX-Test USER JOB [TIME] total PAGES ...". STATE is a link to a folder under /tmp: the server runs
# its filters as an unprivileged user, who must reach the spool files.
set -euo pipefail
action=$1 state=$2

stop() {
    local pid
    pid=$(cat "$state/cupsd.pid" 2>/dev/null) || pid=""
    if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = cupsd ]; then
        kill "$pid"
        timeout 5 tail -s 0.1 --pid="$pid" -f /dev/null || kill -KILL "$pid" 2>/dev/null || true
    fi
    if [ -L "$state" ]; then
        rm -rf "$(readlink "$state")"
        rm -f "$state"
    fi
}

write_config() { # FOLDER
    local dir=$1
    mkdir -p "$dir/conf/ppd" "$dir/spool" "$dir/cache" "$dir/state"
    cat >"$dir/conf/cups-files.conf" <<EOF
ServerRoot $dir/conf
RequestRoot $dir/spool
TempDir $dir/spool
CacheDir $dir/cache
StateDir $dir/state
Printcap $dir/printcap
ErrorLog $dir/error_log
AccessLog $dir/access_log
PageLog $dir/page_log
FileDevice Yes
EOF
    cat >"$dir/conf/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
Order allow,deny
Allow all
</Location>
EOF
    cat >"$dir/conf/printers.conf" <<EOF
<DefaultPrinter HX-Test>
Info The tests' printer
DeviceURI file:$dir/printed.ps
State Idle
Accepting Yes
Shared No
</DefaultPrinter>
EOF
    # A PostScript printer with A4 paper; the server passes the jobs through its PostScript filter.
    cat >"$dir/conf/ppd/HX-Test.ppd" <<'EOF'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "HXTEST.PPD"
*Manufacturer: "HX"
*Product: "(HX Test Printer)"
*ModelName: "HX Test Printer"
*ShortNickName: "HX Test Printer"
*NickName: "HX Test Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*DefaultResolution: 300dpi
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "14 14 581 828"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
EOF
}

case "$action" in
start)
    command -v cupsd >/dev/null || { echo "printer.sh: cupsd is missing; run tools/setup.sh" >&2; exit 1; }
    stop # a start repeated without its stop (ctest --repeat) must not leave the earlier server
    dir=$(mktemp -d /tmp/hx-printer.XXXXXX)
    chmod 755 "$dir"
    write_config "$dir"
    mkdir -p "$(dirname "$state")"
    ln -s "$dir" "$state"
    setsid cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" </dev/null >"$dir/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    deadline=$((SECONDS + 20)) # guards a failure only
    until [ -S "$dir/cups.sock" ]; do
        if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null; then
            echo "printer.sh: the print server did not come up:" >&2
            cat "$dir/cupsd.out" "$dir/error_log" >&2 2>/dev/null || true
            stop
            exit 1
        fi
        sleep 0.05
    done
    ;;
stop)
    stop
    ;;
esac
