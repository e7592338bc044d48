#!/usr/bin/env bash
# A megabyte of each kind of text pasted into the mass field of the real
# program (Release build) under Xvfb with openbox and the X clipboard; then
# the processor time the program takes idle for 3 s, typing 20 digits at 20
# keys a second, Backspace 20 times at 30 a second, and Shift+Left 20 times
# at 30 a second. Usage: bench/long_texts.sh
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in Xvfb openbox xdotool xclip python3; do
    command -v "$tool" >/dev/null || { echo "long_texts.sh needs $tool"; exit 2; }
done
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSILA_TESTS=OFF -DSILA_BENCH=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target sila >/dev/null

Xvfb :78 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
sleep 0.5
export DISPLAY=:78
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
sleep 0.5

# Processor time of the process so far, in milliseconds.
cpu_ms() { awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) * 1000 / hz }' "/proc/$1/stat"; }

printf '%-16s %8s %8s %10s %10s %10s\n' text paste idle3s "20 digits" "20 bksp" "20 shift+L"
for kind in digits zero-width combining right-to-left surrogates mixed; do
    python3 - "$kind" > /tmp/sila-megabyte.txt <<'PY'
import random, sys
random.seed(7)
kind = sys.argv[1]
pick = {"digits": "0123456789", "zero-width": "\u200b\u200c\u200d\u2060\ufeff", "combining": "\u0301",
        "right-to-left": "\u05d0\u05d1\u05e9\u0627\u0644\u0645", "surrogates": "\U0001F600\U0001F44D",
        "mixed": "7.\u0301\u200b\u05d0\u0627\u0410x\u202e \U0001F600"}[kind]
units = 0
out = []
while units < 1 << 20:
    c = random.choice(pick)
    out.append(c)
    units += 2 if ord(c) > 0xFFFF else 1
sys.stdout.write("".join(out))
PY
    xclip -selection clipboard -i < /tmp/sila-megabyte.txt
    ./build-bench/src/sila >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 100); do xdotool search --onlyvisible --pid $pid >/dev/null 2>&1 && break; sleep 0.05; done
    sleep 0.5
    t0=$(cpu_ms $pid); xdotool key ctrl+v; sleep 1.5
    t1=$(cpu_ms $pid); sleep 3
    t2=$(cpu_ms $pid); xdotool key --delay 50 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5; sleep 0.5
    t3=$(cpu_ms $pid); xdotool key --delay 33 --repeat 20 BackSpace; sleep 0.5
    t4=$(cpu_ms $pid); xdotool key --delay 33 --repeat 20 shift+Left; sleep 0.5
    t5=$(cpu_ms $pid)
    printf '%-16s %6s ms %6s ms %8s ms %8s ms %8s ms\n' "$kind" $((t1 - t0)) $((t2 - t1)) $((t3 - t2)) $((t4 - t3)) $((t5 - t4))
    kill $pid; wait $pid 2>/dev/null || true
done
