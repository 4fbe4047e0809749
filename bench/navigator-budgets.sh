#!/usr/bin/env bash
# The navigator's budgets on this machine: start to the painted window and
# the idle radar's CPU, offscreen and under Xvfb (where the X server's own
# CPU over the radar's 20 s is shown beside it).
#   bench/navigator-budgets.sh [BUILD]     BUILD defaults to build/
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
bench="$build/bench/NavigatorBudgetBench"
[[ -x "$bench" ]] || { echo "build first: $bench is missing" >&2; exit 1; }

echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$bench" --benchmark_filter=.

echo "== Xvfb 1280x1024"
screen=99
while [[ -e "/tmp/.X11-unix/X$screen" || -e "/tmp/.X$screen-lock" ]]; do screen=$((screen + 1)); done
Xvfb ":$screen" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [[ -e "/tmp/.X11-unix/X$screen" ]] && break; sleep 0.1; done
ticks() { awk '{print $14 + $15}' "/proc/$xvfb/stat"; }
DISPLAY=":$screen" QT_QPA_PLATFORM=xcb "$bench" --benchmark_filter=StartToPaintedWindow
before=$(ticks)
DISPLAY=":$screen" QT_QPA_PLATFORM=xcb "$bench" --benchmark_filter=IdleRadarCpu
after=$(ticks)
echo "Xvfb itself during the radar run (about 23 s): $(( (after - before) * 100 / $(getconf CLK_TCK) )) centiseconds of CPU"
