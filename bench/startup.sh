#!/usr/bin/env bash
# Time from start to the first visible window, and the resident memory after
# start-up, of the program side by side with an empty Qt Widgets window built
# here (and, for comparison, the same window with one label, with one line edit
# and with a menu bar), under Xvfb with a window manager. A small watcher (startup/watch.cpp)
# waits for the window on X events, so that nothing polls the display while
# the program starts. Usage: bench/startup.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-21}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "startup.sh needs $tool (apt-get install xvfb openbox)"; exit 2; }
done

cmake -S bench/startup -B "$work/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/build" -j"$(nproc)" >/dev/null
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSILA_TESTS=OFF -DSILA_BENCH=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target sila >/dev/null

Xvfb :77 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
sleep 0.5
export DISPLAY=:77
openbox >/dev/null 2>&1 &
sleep 0.5

# The programs take turns, so that a slow spell of the machine falls on all.
declare -A programs=([empty]="$work/build/empty" [label]="$work/build/label" [edit]="$work/build/edit"
                     [menu]="$work/build/menu" [sila]=./build-bench/src/sila)
for _ in $(seq "$runs"); do
    for name in empty label edit menu sila; do
        result=$("$work/build/watch" "${programs[$name]}") || { echo "startup.sh: no window from $name" >&2; exit 1; }
        echo "$name $result"
    done
done > "$work/runs"

# Medians of the time and the memory; the mean of the processor time, which
# the kernel counts in 10 ms ticks.
summary() {
    awk -v name="$1" '$1 == name {print $2, $3, $4}' "$work/runs" |
        sort -n -k1,1 | awk '{t[NR] = $1; c += $2} END {printf "%s %.1f ", t[int((NR + 1) / 2)], c / NR}'
    awk -v name="$1" '$1 == name {print $4}' "$work/runs" | sort -n | awk '{m[NR] = $1} END {print m[int((NR + 1) / 2)]}'
}
read -r empty_ms empty_cpu empty_kib < <(summary empty)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
echo "median of $runs starts each; ratios to the empty window"
printf '%-38s %9s %6s %11s %6s %13s\n' "" "visible" "" "memory" "" "processor"
for name in empty label edit menu sila; do
    read -r ms cpu kib < <(summary "$name")
    case $name in
    empty) what="empty window" ;;
    label) what="empty window with one label" ;;
    edit) what="empty window with one line edit" ;;
    menu) what="empty window with a menu bar" ;;
    sila) what="sila" ;;
    esac
    printf '%-38s %6s ms %6s %7s KiB %6s %7s ms %5s\n' "$what" "$ms" "x$(ratio "$ms" "$empty_ms")" \
        "$kib" "x$(ratio "$kib" "$empty_kib")" "$cpu" "x$(ratio "$cpu" "$empty_cpu")"
done
