#!/usr/bin/env bash
# register.sh [SERVER] - registers the test spreadsheet server in the Wine prefix (WINEPREFIX, or the project's)
# under the spreadsheet program id, so the tester's export finds it. Safe to run any number of times.
# Without an argument it registers the server of the Windows build tree.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
server=$(realpath "${1:-$ROOT/build/windows/tools/xlsserver/xlsserver.exe}")
if [ ! -f "$server" ]; then
    echo "register.sh: no server at $server; build the Windows tree first" >&2
    exit 1
fi
"$ROOT/tools/wine-run.sh" "$server" /RegServer
