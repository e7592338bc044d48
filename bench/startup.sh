#!/usr/bin/env bash
# Time from start to the first visible window, and the resident memory after
# start-up, of the program side by side with an empty Qt Widgets window built
# here, under Xvfb with a window manager. Usage: bench/startup.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "startup.sh needs $tool (apt-get install xvfb openbox xdotool)"; exit 2; }
done

# The empty window, built with the same compiler and Qt.
cat > "$work/empty.cpp" <<'CPP'
#include <QApplication>
#include <QWidget>
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle("empty");
    w.resize(284, 308);
    w.show();
    return app.exec();
}
CPP
# The same empty window with one line of text: it pays for the font
# database, which the program needs as soon as it draws a word.
cat > "$work/label.cpp" <<'CPP'
#include <QApplication>
#include <QLabel>
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel w("Обчислення сили");
    w.setWindowTitle("label");
    w.resize(284, 308);
    w.show();
    return app.exec();
}
CPP
cat > "$work/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(empty CXX)
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(empty empty.cpp)
target_link_libraries(empty PRIVATE Qt6::Widgets)
add_executable(label label.cpp)
target_link_libraries(label PRIVATE Qt6::Widgets)
CMAKE
cmake -S "$work" -B "$work/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/build" >/dev/null
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSILA_TESTS=OFF -DSILA_BENCH=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target sila >/dev/null

Xvfb :77 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
sleep 0.5
export DISPLAY=:77
openbox >/dev/null 2>&1 &
sleep 0.5

# One start: milliseconds until a window of the process is visible, the
# processor time (ms, all threads) it had used by then, and its resident
# memory (KiB) half a second later. Processor time varies less than the
# wall-clock time when the machine is busy.
measure() {
    local start end pid
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do sleep 0.002; done
    end=$(date +%s%N)
    local cpu
    cpu=$(cat /proc/"$pid"/task/*/schedstat | awk '{ns += $1} END {printf "%d", ns / 1000000}')
    sleep 0.5
    local rss
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    echo "$(( (end - start) / 1000000 )) $rss $cpu"
}

report() {
    local name=$1; shift
    local times=() mems=() cpus=()
    for _ in $(seq "$runs"); do
        read -r t m c < <(measure "$@")
        times+=("$t"); mems+=("$m"); cpus+=("$c")
    done
    local median='{a[NR]=$1} END {print a[int((NR+1)/2)]}'
    echo "$name $(printf '%s\n' "${times[@]}" | sort -n | awk "$median")" \
         "$(printf '%s\n' "${mems[@]}" | sort -n | awk "$median")" \
         "$(printf '%s\n' "${cpus[@]}" | sort -n | awk "$median")"
}

read -r _ empty_ms empty_kib empty_cpu < <(report empty "$work/build/empty")
read -r _ label_ms label_kib label_cpu < <(report label "$work/build/label")
read -r _ sila_ms sila_kib sila_cpu < <(report sila ./build-bench/src/sila)
echo "first visible window (median of $runs): sila ${sila_ms} ms, empty window ${empty_ms} ms," \
     "ratio $(awk -v a="$sila_ms" -v b="$empty_ms" 'BEGIN {printf "%.2f", a / b}')"
echo "processor time until then: sila ${sila_cpu} ms, empty window ${empty_cpu} ms," \
     "ratio $(awk -v a="$sila_cpu" -v b="$empty_cpu" 'BEGIN {printf "%.2f", a / b}')"
echo "resident memory after start-up: sila ${sila_kib} KiB, empty window ${empty_kib} KiB," \
     "ratio $(awk -v a="$sila_kib" -v b="$empty_kib" 'BEGIN {printf "%.2f", a / b}')"
echo "for comparison, the empty window with one label: ${label_ms} ms, ${label_cpu} ms of processor time, ${label_kib} KiB"
