#!/usr/bin/env bash
# The navigator's budgets on this machine: start to the painted window and
# the idle radar's CPU, offscreen and under Xvfb (where the X server's own
# CPU over the radar's 20 s is shown beside it); and live navigation with
# gpssim: the per-fix time and lost sentences at 10 fixes a second and 38400
# baud, CPU at 1 fix a second, memory over a day of fixes (DAY_FIXES, default
# 864000, sent as fast as the navigator takes them). `navigation` measures
# only the navigation, `radar` only the start and the radar.
#   bench/navigator-budgets.sh [BUILD] [all|navigation|radar]    BUILD defaults to build/
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
what=${2:-all}
bench="$build/bench/NavigatorBudgetBench"
[[ -x "$bench" ]] || { echo "build first: $bench is missing" >&2; exit 1; }
for program in orbelin gpssim trakon-install; do
  [[ -x "$build/src/$program" ]] || { echo "build first: $build/src/$program is missing" >&2; exit 1; }
done

if [[ "$what" != radar ]]; then
  echo "== navigation, offscreen"
  QT_QPA_PLATFORM=offscreen "$bench" \
    --benchmark_filter='^BM_Navigation(FixStepsAt10PerSecond|CpuAt1PerSecond)/'
  echo "== a day of fixes at 10 a second (${DAY_FIXES:-864000} fixes), offscreen"
  QT_QPA_PLATFORM=offscreen "$bench" --benchmark_filter='^BM_NavigationDayReplayMemory/'
fi
[[ "$what" == navigation ]] && exit 0

echo "== start and idle radar, offscreen"
QT_QPA_PLATFORM=offscreen "$bench" --benchmark_filter='^BM_(StartToPaintedWindow|IdleRadarCpu)/'

echo "== Xvfb 1280x1024"
screen=99
while [[ -e "/tmp/.X11-unix/X$screen" || -e "/tmp/.X$screen-lock" ]]; do screen=$((screen + 1)); done
Xvfb ":$screen" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [[ -e "/tmp/.X11-unix/X$screen" ]] && break; sleep 0.1; done
[[ -e "/tmp/.X11-unix/X$screen" ]] || { echo "Xvfb :$screen did not come up within 5 s" >&2; exit 1; }
ticks() { awk '{print $14 + $15}' "/proc/$xvfb/stat"; }
DISPLAY=":$screen" QT_QPA_PLATFORM=xcb "$bench" --benchmark_filter=StartToPaintedWindow
before=$(ticks)
DISPLAY=":$screen" QT_QPA_PLATFORM=xcb "$bench" --benchmark_filter=IdleRadarCpu
after=$(ticks)
echo "Xvfb itself during the radar run (about 23 s): $(( (after - before) * 100 / $(getconf CLK_TCK) )) centiseconds of CPU"
