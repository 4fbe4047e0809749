#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (default 120), one after the
# other at the lowest priority, and prints per target the executions, the
# coverage (libFuzzer's cov:) and what it found.
#
#   fuzz/fuzz.sh [SECONDS] [TARGET...]
#
# Builds build-fuzz/ with clang (-DTRAKON_FUZZ=ON) first. The corpus of a
# target grows in build-fuzz/corpus/<target>/, seeded from tests/data (the
# real receiver logs, the bitmap variants, the track and calibration files,
# the demo corner files) and tests/data/fuzz/<target>/; what crashes, hangs
# (more than 1 s for one input) or leaks lands in build-fuzz/found/<target>/.
# A file found there, once mended, goes to tests/data/fuzz/<target>/, which
# the normal test run replays.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-120}
shift || true
build="$top/build-fuzz"
data="$top/tests/data"

if [[ -f /work/ccache.env ]]; then . /work/ccache.env; fi
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DTRAKON_FUZZ=ON -DTRAKON_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
nice -n 19 cmake --build "$build" -j "${FUZZ_JOBS:-1}" --target fuzz_all >&2

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    targets=(receiver_stream corner_file bmp_header bmp_decode settings_record map_index route_log
             track_file gpx automation_command calibration_import)
fi

# A seed: the bytes a target takes from the front of its input, then a file.
seed() { # target prefix-hex file...
    local target=$1 prefix=$2; shift 2
    local corpus="$build/corpus/$target" f
    mkdir -p "$corpus"
    for f in "$@"; do
        [[ -f "$f" ]] || continue
        { printf '%b' "$prefix"; cat "$f"; } > "$corpus/seed-$(basename "$f")"
    done
}
seed receiver_stream '\x0e\x01\x12\x34' "$data"/nmea/*.log
seed corner_file '\x02\xe4\x02\x44' "$data"/fuzz/corner_file/*
seed bmp_header '' "$data"/bmp/*.bmp "$data"/bmp/bad/*.bmp
seed bmp_decode '' "$data"/bmp/*.bmp "$data"/bmp/bad/*.bmp
seed track_file '\x01' "$data"/pcx5/*.trk
seed gpx '\x0d' "$data"/pcx5/*.gpx "$data"/gpx/*.gpx
seed calibration_import '\x00\x06\x40\x04\xb0' "$data"/mapimport/*.map
seed calibration_import '\x01\x06\x40\x04\xb0' "$data"/mapimport/*.bpw

printf '%-20s %8s %12s %8s %8s %8s  %s\n' target seconds executions cov: ft: slowest found
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    found="$build/found/$target"
    mkdir -p "$corpus" "$found"
    regressions=()
    [[ -d "$data/fuzz/$target" ]] && regressions=("$data/fuzz/$target")
    dict=()
    [[ -f "$top/fuzz/$target.dict" ]] && dict=(-dict="$top/fuzz/$target.dict")
    log="$build/found/$target.log"
    # libFuzzer's time-out is wall time and ends the run: at the lowest
    # priority on a busy machine an input can wait past a second for the
    # processor. So the run stops only at 10 s, and every input over a second
    # is kept as a slow unit and judged below, alone at normal priority.
    nice -n 19 "$build/fuzz/fuzz_$target" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
        -report_slow_units=1 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="$found/" "$corpus" "${regressions[@]}" > "$log" 2>&1 || true
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    last=$(grep -E '^#[0-9]+' "$log" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*' || true)
    ft=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*' || true)
    # A slow input or a time-out counts when the input alone, at normal
    # priority, runs over a second again.
    for slow in "$found"/timeout-* "$found"/slow-unit-*; do
        [[ -f "$slow" ]] || continue
        if "$build/fuzz/fuzz_$target" -timeout=1 "$slow" > /dev/null 2>&1; then
            mkdir -p "$found/unconfirmed"
            mv "$slow" "$found/unconfirmed/"
        fi
    done
    what=$(find "$found" -maxdepth 1 -type f | sed 's|.*/||' | tr '\n' ' ')
    slowest=$(grep -o 'slowest_unit_time_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    ran=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || true)
    printf '%-20s %8s %12s %8s %8s %7ss  %s\n' "$target" "${ran:-?}" "${runs:-?}" "${cov:-?}" "${ft:-?}" "${slowest:-?}" \
        "${what:-nothing}"
done
