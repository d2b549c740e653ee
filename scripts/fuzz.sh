#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given number of seconds (default 60).
# Exits non-zero when any target crashed, leaked, timed out or ran out of memory; the
# inputs that did so are left in build/fuzz/artifacts/<target>/. Not part of CI.
#
#   bash scripts/fuzz.sh [seconds] [target ...]    e.g. bash scripts/fuzz.sh 600 geo_mesh
#
# FUZZ_JOBS (default 1) targets run at a time; each runs one fuzzing process. JOBS compiles
# at a time (default: scripts/jobs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
seconds=${1:-60}
shift || true
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: $0 [seconds] [target ...]" >&2
  exit 2
fi
jobs=${FUZZ_JOBS:-1}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVA_BUILD_FUZZ=ON -DORVA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(orva_build_jobs 1500)" --target fuzz_all

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for src in tests/fuzz/*.cpp; do
    targets+=("$(basename "$src" .cpp)")
  done
fi

# Undefined behaviour stops the run like a crash does.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"

run_one() {
  local name=$1
  local program="$build/tests/fuzz/fuzz_$name"
  local corpus="$build/corpus/$name" artifacts="$build/artifacts/$name/"
  local log="$build/logs/$name.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  if [ ! -x "$program" ]; then
    echo "$name: no such fuzz target" >&2
    return 1
  fi
  if "$program" "$corpus" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
       -artifact_prefix="$artifacts" -print_final_stats=1 >"$log" 2>&1; then
    echo "$name: ok ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs)"
  else
    echo "$name: FAILED, see $log and $artifacts" >&2
    grep -m1 -E 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error|SUMMARY' "$log" >&2 || true
    return 1
  fi
}

status=0
pids=()
for name in "${targets[@]}"; do
  run_one "$name" &
  pids+=($!)
  if [ "${#pids[@]}" -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
exit $status
