#!/usr/bin/env bash
# compare_digest.sh NATIVE_PROGRAM CASES TARGET_COMMAND...
# The digest of the calculation on a target (run under its emulator) must
# equal the native one; on a difference, names the first differing case and
# shows what each stage gave there on both.
set -euo pipefail
native=$1 cases=$2
shift 2
if [ ! -x "$native" ]; then
    echo "FAIL: no native digest program at $native: build the main preset first (cmake --build --preset main)"
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$native" "$cases" > "$work/native"
"$@" "$cases" | tr -d '\r' > "$work/target"  # a Windows program's line ends
if cmp -s "$work/native" "$work/target"; then
    echo "$(tail -1 "$work/target") on $cases cases, the same as the native build's"
    exit 0
fi
first=$( (cmp "$work/native" "$work/target" || true) | awk '{print $NF}')
index=$(sed -n "${first}p" "$work/native" | cut -d' ' -f1)
echo "FAIL: the first case that differs is $index"
echo "-- native:"; "$native" --show "$index"
echo "-- target:"; "$@" --show "$index"
exit 1
