#!/usr/bin/env bash
# fuzz.sh [-t MINUTES] [-n RUNS] [-p PARALLEL] [TARGET...] - builds the fuzz targets with clang and
# libFuzzer (AddressSanitizer and UBSan) in build/fuzz and runs each TARGET (default: all of them) for
# MINUTES (default 10), or until it has made RUNS executions when -n is given, PARALLEL targets at a time
# (default 1).
#
# The corpus is kept out of the repository and shared by every run: $HX_FUZZ_DIR (default
# ~/.cache/hx3720/fuzz)/corpus/TARGET, started from the target's seed files. A finding goes to
# findings/TARGET/, the fuzzer's output to logs/TARGET.log, and every run adds a line to results.txt.
# Prints one line per target (executions, seconds, result); exits 1 when any target found something.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
TREE=$ROOT/build/fuzz
WORK=${HX_FUZZ_DIR:-${HX_CACHE:-$HOME/.cache/hx3720}/fuzz}

usage() { sed -n '2,10s/^# \{0,1\}//p' "$0"; exit "${1:-0}"; }

minutes=10 runs=0 parallel=1
while getopts "t:n:p:h" option; do
    case "$option" in
    t) minutes=$OPTARG ;;
    n) runs=$OPTARG ;;
    p) parallel=$OPTARG ;;
    h) usage ;;
    *) usage 2 ;;
    esac
done
shift $((OPTIND - 1))
[ "$parallel" != 0 ] || { echo "fuzz.sh: -p needs at least 1" >&2; exit 2; }
for number in "$minutes" "$runs" "$parallel"; do
    [[ "$number" =~ ^[0-9]+$ ]] || { echo "fuzz.sh: $number is not a whole number" >&2; usage 2; }
done

if [ ! -f "$TREE/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$ROOT" -B "$TREE" -G Ninja -DHX_FUZZ=ON >/dev/null
fi
# Each target lists its executable and its seed files in fuzz-targets/ of the tree.
if [ $# -gt 0 ]; then
    targets=("$@")
else
    mapfile -t targets < <(find "$TREE/fuzz-targets" -name '*.txt' -printf '%f\n' | sed 's/\.txt$//' | sort)
fi
for target in "${targets[@]}"; do
    [ -f "$TREE/fuzz-targets/$target.txt" ] || { echo "fuzz.sh: no fuzz target $target" >&2; exit 2; }
done
cmake --build "$TREE" -j "${HX_BUILD_JOBS:-4}" --target "${targets[@]}"
mkdir -p "$WORK/logs"

# Copies the target's seeds (files, or folders of them) into its corpus folder.
seed_corpus() { # TARGET CORPUS
    local seed
    tail -n +2 "$TREE/fuzz-targets/$1.txt" | while read -r seed; do
        [ -n "$seed" ] || continue
        if [ -d "$seed" ]; then
            find "$seed" -type f -exec cp -f {} "$2/" \;
        else
            cp -f "$seed" "$2/"
        fi
    done
}

fuzz_one() { # TARGET - prints its result line
    local target=$1
    local executable corpus=$WORK/corpus/$target findings=$WORK/findings/$target log=$WORK/logs/$target.log
    executable=$(head -n 1 "$TREE/fuzz-targets/$target.txt")
    mkdir -p "$corpus" "$findings"
    seed_corpus "$target" "$corpus"
    local limits=(-max_total_time=$((minutes * 60)))
    [ "$runs" -gt 0 ] && limits+=(-runs="$runs")
    local start status=0
    start=$(date +%s)
    "$executable" "${limits[@]}" -print_final_stats=1 -timeout=30 -artifact_prefix="$findings/" \
        "$corpus" >"$log" 2>&1 || status=$?
    local seconds=$(($(date +%s) - start))
    local executions result=ok
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    if [ "$status" -ne 0 ]; then
        result="finding (exit $status): $(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)"
    fi
    local line
    line=$(printf '%-32s %12s %8s  %s' "$target" "${executions:-?}" "$seconds" "$result")
    echo "$(date '+%F %T')  $line" >>"$WORK/results.txt"
    echo "$line"
    [ "$status" -eq 0 ]
}

printf '%-32s %12s %8s  %s\n' target executions seconds result
failed=0
running=0
for target in "${targets[@]}"; do
    if [ "$running" -ge "$parallel" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
    fuzz_one "$target" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit $failed
