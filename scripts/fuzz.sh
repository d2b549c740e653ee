#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz in the instrumented tree, build/asan (clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer: scripts/build_kind.sh; the sanitized tests
# share its objects), and runs each for the given number of seconds (default 60). Exits
# non-zero when any target crashed, leaked, timed out or ran out of memory. Each target's log
# is build/fuzz/logs/<target>.log; the input of a finding is kept beside it
# (build/fuzz/logs/<target>.crash-<sha1>, .leak-, .timeout-, .oom-) and printed in base64
# with the command that replays it. Prints the time of the build and of the runs at the end.
#
#   bash scripts/fuzz.sh [seconds] [target ...]    e.g. bash scripts/fuzz.sh 600 geo_mesh
#
# FUZZ_BUILD_ONLY=1 stops after the build. FUZZ_JOBS (default 1) targets run at a time; each
# runs one fuzzing process. JOBS compiles at a time (default: scripts/jobs.sh).
# FUZZ_SEED=N makes a run repeatable, as CI's smoke check (.ci/run) is: every target starts
# from its own seed alone (a fresh corpus, build/fuzz/seeded/<target>) with libFuzzer's
# -seed=N. Without it the targets grow their corpus in build/fuzz/corpus/<target> run after run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
source scripts/phases.sh
source scripts/build_kind.sh
seconds=${1:-60}
shift || true
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: $0 [seconds] [target ...]" >&2
  exit 2
fi
jobs=${FUZZ_JOBS:-1}
seed=${FUZZ_SEED:-}
if [ -n "$seed" ] && ! [[ "$seed" =~ ^[1-9][0-9]*$ ]]; then
  echo "FUZZ_SEED must be a positive whole number, not '$seed'" >&2
  exit 2
fi
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if [ "$orva_phases_owner" = 1 ]; then
  trap orva_print_phases EXIT
fi

orva_build_kind address
# The fuzzing's own files: corpora, logs and the inputs of findings.
files=build/fuzz
orva_configure
if [ $# -gt 0 ]; then
  fuzz_targets=("${@/#/fuzz_}")
else
  fuzz_targets=(fuzz_all)
fi
orva_phase "build (fuzz targets)" cmake --build "$build" -j "$(orva_build_jobs "$peak_mb")" --target "${fuzz_targets[@]}"
[ "${FUZZ_BUILD_ONLY:-0}" = 1 ] && exit 0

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

# The input of a finding, printed so that it can be replayed from the log of a run whose
# build folder is gone (CI's).
print_finding() {
  local name=$1 input=$2
  echo "  input: $input ($(stat -c %s "$input") bytes); replay it with" >&2
  echo "    $build/tests/fuzz/fuzz_$name $input" >&2
  if [ "$(stat -c %s "$input")" -le 65536 ]; then
    echo "  or, from this log: base64 -d >$(basename "$input") <<'EOF'" >&2
    base64 "$input" >&2
    echo "EOF" >&2
  fi
}

run_one() {
  local name=$1
  local program="$build/tests/fuzz/fuzz_$name"
  local logs="$files/logs"
  local log="$logs/$name.log" corpus="$files/corpus/$name" options=()
  if [ -n "$seed" ]; then
    corpus="$files/seeded/$name"
    rm -rf "$corpus"
    options=(-seed="$seed")
  fi
  mkdir -p "$corpus" "$logs"
  rm -f "$logs/$name".{crash,leak,timeout,oom,slow-unit}-*
  if [ ! -x "$program" ]; then
    echo "$name: no such fuzz target" >&2
    return 1
  fi
  # A target's scratch files go to a folder of its own, removed after the run whatever its
  # end: a crash or a timeout ends the process before it can remove its own.
  local scratch status=0
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/orva_fuzz_$name.XXXXXX")
  TMPDIR="$scratch" "$program" "$corpus" "${options[@]}" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
    -artifact_prefix="$logs/$name." -print_final_stats=1 >"$log" 2>&1 || status=$?
  # A target that ended of itself has removed what it made: run alone, it would leave it.
  if [ "$status" = 0 ] && [ -n "$(ls -A "$scratch")" ]; then
    echo "$name: left files in its temporary folder: $(ls -A "$scratch" | paste -sd ' ')" | tee -a "$log" >&2
    status=1
  fi
  rm -rf "$scratch"
  if [ "$status" = 0 ]; then
    echo "$name: ok ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs)"
  else
    echo "$name: FAILED, see $log" >&2
    grep -m1 -E 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error|SUMMARY' "$log" >&2 || true
    local input
    for input in "$logs/$name".{crash,leak,timeout,oom}-*; do
      [ -f "$input" ] && print_finding "$name" "$input"
    done
    return 1
  fi
}

run_all() {
  local status=0 name pids=()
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
  return $status
}

orva_phase "fuzz runs ($seconds s each${seed:+, seed $seed})" run_all
