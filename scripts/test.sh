#!/usr/bin/env bash
# Sets everything up, builds and runs every test: core and render without a display,
# ui under a virtual X server. Prints the time of each step at the end.
#
#   JOBS=N                  compiles and tests at a time (default: scripts/jobs.sh)
#   ORVA_SANITIZE=address   builds the whole tree with AddressSanitizer and
#                           UndefinedBehaviorSanitizer in build/asan and runs the tests there;
#                           any memory error, leak or undefined behaviour fails its test
#   ORVA_SANITIZE=thread    builds the whole tree with ThreadSanitizer in build/tsan and runs
#                           the tests there; any data race or lock-order inversion fails its
#                           test (for the threaded ones: platform, datastore, results, render
#                           and the roads that open a large mesh)
#   ORVA_TESTS=REGEX        builds and runs only the test programs whose test name matches
#   ORVA_BUILD_ONLY=1       stops after the build (CI builds the sanitized tree beside the
#                           normal run's tests)
#   ORVA_PRECOMPILED_HEADERS=OFF ORVA_TEST_BATCH_SIZE=0 ORVA_LIBRARY_BATCH_SIZE=0
#                           compiles every file alone, on no precompiled header: shows a file
#                           that does not include what it uses (the default builds quicker)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
source scripts/phases.sh
# Builds in other folders (clones, work trees) share ccache's objects.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

sanitize=${ORVA_SANITIZE:-}
case "$sanitize" in
  "")
    build=build/test
    kind=""
    # -O2 with line tables: GCC's flow warnings (array bounds, restrict, string overflow) need
    # the optimiser's value ranges, so the build that stops on warnings is optimised as a
    # release is; -g1 keeps its objects a quarter of -g's size, and stack traces still name
    # files and lines.
    configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
               "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DORVA_SANITIZE= -DORVA_WARNINGS_AS_ERRORS=ON
               # The tests' own code needs neither: at -Og it compiles in 40 % less time.
               -DORVA_TEST_OPTIMIZATION=-Og)
    # Peak memory of one compile (MB), measured on the heaviest translation unit.
    peak_mb=1200
    ;;
  address)
    build=build/asan
    kind=" (sanitizers)"
    # -Og keeps the stacks exact and compiles the instrumented code in a third less time than
    # -O1, the roads running as fast; the line tables are enough for the reports.
    configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-Og -g1 -DNDEBUG"
               "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-Og -g1 -DNDEBUG" -DORVA_SANITIZE=address,undefined
               # The normal build keeps the warnings out; the instrumented code makes GCC's flow
               # analysis warn about paths that cannot happen.
               -DORVA_WARNINGS_AS_ERRORS=OFF)
    peak_mb=1500
    # Every finding stops the test program with a report; Mesa's and the toolkit's own
    # allocations kept for the life of the process are not leaks of ours.
    export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
    ;;
  thread)
    build=build/tsan
    kind=" (thread sanitizer)"
    # -O1: the instrumented code at -Og runs several times slower, and the reports name the
    # lines all the same.
    configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
               "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DORVA_SANITIZE=thread
               -DORVA_WARNINGS_AS_ERRORS=OFF)
    peak_mb=1500
    # Every report stops the test program. The libraries built without the sanitizer (Mesa's
    # rasterizer threads, the toolkit's) synchronise by means it cannot see: their own
    # intercepted calls are left out, their locks still followed (scripts/tsan.supp says why).
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions=$PWD/scripts/tsan.supp"
    ;;
  *)
    echo "ORVA_SANITIZE must be empty, 'address' or 'thread', not '$sanitize'" >&2
    exit 2
    ;;
esac
jobs=$(orva_build_jobs "$peak_mb")
if [ "$orva_phases_owner" = 1 ]; then
  trap orva_print_phases EXIT
fi

orva_phase "setup" bash scripts/setup.sh
orva_phase "configure$kind" cmake -S . -B "$build" -G Ninja -DORVA_BUILD_TESTS=ON "${configure[@]}" \
  -DORVA_PRECOMPILED_HEADERS="${ORVA_PRECOMPILED_HEADERS:-ON}" -DORVA_TEST_BATCH_SIZE="${ORVA_TEST_BATCH_SIZE:-16}" \
  -DORVA_LIBRARY_BATCH_SIZE="${ORVA_LIBRARY_BATCH_SIZE:-8}" \
  >/dev/null

# With ORVA_TESTS only the programs of the chosen tests are built (each test runs test_<name>).
targets=()
ctest_filter=()
if [ -n "${ORVA_TESTS:-}" ]; then
  ctest_filter=(-R "$ORVA_TESTS")
  while read -r name; do
    targets+=("test_$name")
  done < <(ctest --test-dir "$build" -N "${ctest_filter[@]}" | sed -n 's/^ *Test *#[0-9]*: *//p')
  if [ ${#targets[@]} -eq 0 ]; then
    echo "No test matches ORVA_TESTS='$ORVA_TESTS'" >&2
    exit 2
  fi
  targets=(--target "${targets[@]}")
fi
orva_phase "build$kind" cmake --build "$build" -j "$jobs" "${targets[@]}"
[ "${ORVA_BUILD_ONLY:-0}" = 1 ] && exit 0

status=0
# core and render tests must not need a display.
orva_phase "core and render tests$kind" env -u DISPLAY \
  ctest --test-dir "$build" -L 'core|render' "${ctest_filter[@]}" --output-on-failure -j "$jobs" \
  --no-tests=ignore || status=1
# The ui tests wait for their X servers, window managers and child programs a third of their
# time: twice as many as there are compiles at a time keep the cores busy.
orva_phase "ui tests$kind" xvfb-run -a -s "-screen 0 1600x1200x24" \
  ctest --test-dir "$build" -L ui "${ctest_filter[@]}" --output-on-failure -j "$((2 * jobs))" --no-tests=ignore \
  || status=1
exit $status
