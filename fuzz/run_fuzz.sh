#!/usr/bin/env bash
# run_fuzz.sh FUZZER SEEDS ARTIFACTS
# Runs the fuzz target for FUZZ_SECONDS (default 60; 0 skips) on a copy of the
# seed corpus. On a crash it prints libFuzzer's whole report and the path of
# the input that crashed (kept in ARTIFACTS); otherwise the closing lines.
set -uo pipefail
fuzzer=$1 seeds=$2 artifacts=$3
seconds=${FUZZ_SECONDS:-60}
[ "$seconds" -gt 0 ] || { echo "FUZZ_SECONDS=0: not run"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$artifacts"
cp "$seeds"/* "$work/corpus"/
"$fuzzer" -max_total_time="$seconds" -max_len=8192 -rss_limit_mb=4096 -artifact_prefix="$artifacts/" \
    "$work/corpus" >"$work/log" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
    cat "$work/log"
    echo "FAIL: the fuzz target ended with $status"
    grep -h 'Test unit written to' "$work/log" | sed 's/.*Test unit written to /The input that crashed: /'
    echo "Replay it with: $fuzzer INPUT"
    exit 1
fi
tail -n 3 "$work/log"
echo "no crash in $seconds s"
