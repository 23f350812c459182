#!/usr/bin/env bash
# sims.sh start|stop NATIVE_TREE FIRST_PORT STATE_DIR - the simulated instruments the main window's tests
# talk to, one per behaviour, on COM ports FIRST_PORT to FIRST_PORT+8 of the Wine prefix; each writes its
# byte log to STATE_DIR/simN.log (N = 0 to 8):
#   0 a well-behaved instrument whose tests send three running frames and a finishing one, 200 ms apart;
#   1 one whose first reply (the handshake) starts with a wrong byte;
#   2 one that falls silent after the first frame of a test;
#   3 one whose tests run long enough to be stopped;
#   4 one with five stored records that falls silent at the third record request;
#   5 one that holds the stored records of stored-records.txt;
#   6 one whose tests end with a wiring error (0x81) after one running frame;
#   7 one with 24 stored records, which take 1.7 s to read at the line's rate;
#   8 one whose line is pulled out after the first frame of a test.
set -euo pipefail
action=$1 tree=$2 first=$3 state=$4
sim="$tree/tools/siminstrument/siminstrument"
export WINEPREFIX=${WINEPREFIX:-${HX_CACHE:-$HOME/.cache/hx3720}/wine}
behaviours=(
    "--frame-period 200 --running-frames 3"
    "--wrong-first-byte 1"
    "--frame-period 200 --running-frames 5 --disconnect-after 1"
    "--frame-period 300 --running-frames 100"
    "--generate 5 --silent-from 3"
    "--records $(dirname "$0")/stored-records.txt"
    "--frame-period 200 --running-frames 1 --finish 0x81"
    "--generate 24"
    "--frame-period 200 --running-frames 5 --hang-up-after 1"
)
source "$(dirname "$0")/../../tools/siminstrument/sim-control.sh"
names=()
for n in "${!behaviours[@]}"; do names+=("$state/sim$n"); done

case "$action" in
start)
    [ -x "$sim" ] || { echo "sims.sh: $sim is missing; build the native tree first" >&2; exit 1; }
    sim_stop "${names[@]}"  # a start repeated without its stop (ctest --repeat) must not leave the earlier ones
    mkdir -p "$state"
    for n in "${!behaviours[@]}"; do
        # shellcheck disable=SC2086
        sim_launch "$sim" $((first + n)) "${names[$n]}" ${behaviours[$n]}
    done
    for n in "${!behaviours[@]}"; do
        sim_await $((first + n)) "${names[$n]}" || { sim_stop "${names[@]}"; exit 1; }
    done
    ;;
stop)
    sim_stop "${names[@]}"
    ;;
esac
