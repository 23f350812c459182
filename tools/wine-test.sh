#!/usr/bin/env bash
# wine-test.sh - the tests' cross-compiling emulator: runs a Windows program through wine-run.sh and ends
# when the program ends. Programs that Wine starts on a program's behalf (the desktop when none runs, an
# out-of-process automation server such as the spreadsheet server, the crash debugger) inherit its output
# and may outlive it, and ctest waits for an entry's output to close: one such program kept an entry that
# had passed running to its time limit. So the program writes into files, copied out as they grow until it
# has ended; a program left behind writes into a file nobody waits for.
set -u
out=$(mktemp -d "${TMPDIR:-/tmp}/hx-wine-test.XXXXXX")
trap 'rm -rf "$out"' EXIT
: >"$out/stdout"
: >"$out/stderr"
# A background command's input would be /dev/null; the program keeps this script's.
exec 3<&0
"$(dirname "$0")/wine-run.sh" "$@" <&3 3<&- >"$out/stdout" 2>"$out/stderr" &
program=$!
exec 3<&-
tail -q -s 0.1 --pid="$program" -f "$out/stdout" &
tail -q -s 0.1 --pid="$program" -f "$out/stderr" >&2 &
wait "$program"
status=$?
wait
exit "$status"
