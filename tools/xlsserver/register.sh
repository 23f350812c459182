#!/usr/bin/env bash
# register.sh [DLL] - registers the test spreadsheet server in the Wine prefix (WINEPREFIX, or the project's)
# under the spreadsheet program id, so the tester's export finds it. Safe to run any number of times.
# Without an argument it registers the server of the Windows build tree.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
dll=$(realpath "${1:-$ROOT/build/windows/tools/xlsserver/xlsserver.dll}")
if [ ! -f "$dll" ]; then
    echo "register.sh: no server at $dll; build the Windows tree first" >&2
    exit 1
fi
windows_path=$("$ROOT/tools/wine-run.sh" winepath -w "$dll" 2>/dev/null)
"$ROOT/tools/wine-run.sh" regsvr32 /s "$windows_path"
