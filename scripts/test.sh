#!/usr/bin/env bash
# Sets everything up, builds and runs every test: core and render without a display,
# ui under a virtual X server. Prints the time of each step at the end.
#
#   JOBS=N                  compiles and tests at a time (default: scripts/jobs.sh)
#   ORVA_SANITIZE=address   builds the whole tree with clang, AddressSanitizer and
#                           UndefinedBehaviorSanitizer in build/asan (the fuzz targets' tree
#                           too) and runs the tests there; any memory error, leak or undefined
#                           behaviour fails its test
#   ORVA_SANITIZE=thread    builds the whole tree with ThreadSanitizer in build/tsan and runs
#                           the tests there; any data race or lock-order inversion it reports
#                           fails its test (scripts/tsan.supp says what it does not see). The
#                           tests of the threaded code:
#     ORVA_TESTS='^(platform|datastore|results_.*|gis|render|playback|startup_ui|long_work_road)$'
#   ORVA_TESTS=REGEX        builds and runs only the test programs whose test name matches
#   ORVA_BUILD_ONLY=1       stops after the build (CI builds the sanitized tree beside the
#                           normal run's tests)
#   ORVA_RUN_ONLY=1         runs the tests of a tree built already, without setting up,
#                           configuring or building it (CI, while the fuzz targets of the same
#                           tree still build beside)
#   ORVA_PRECOMPILED_HEADERS=OFF ORVA_TEST_BATCH_SIZE=0 ORVA_LIBRARY_BATCH_SIZE=0
#                           compiles every file alone, on no precompiled header: shows a file
#                           that does not include what it uses (the default builds quicker)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
source scripts/phases.sh
source scripts/build_kind.sh
# Builds in other folders (clones, work trees) share ccache's objects.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

orva_build_kind "${ORVA_SANITIZE:-}" || exit 2
# The compiles at a time (sized with the builds beside this one when the caller says so:
# ORVA_BUILD_JOBS), and the tests at a time, by the cores and the memory free now.
build_jobs=$(orva_build_jobs "$peak_mb")
jobs=$(ORVA_BUILD_JOBS="" orva_build_jobs "$peak_mb")
if [ "$orva_phases_owner" = 1 ]; then
  trap orva_print_phases EXIT
fi

if [ "${ORVA_RUN_ONLY:-0}" != 1 ]; then
  orva_phase "setup" bash scripts/setup.sh
  orva_configure
fi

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
[ "${ORVA_RUN_ONLY:-0}" = 1 ] || orva_phase "build$kind" cmake --build "$build" -j "$build_jobs" "${targets[@]}"
[ "${ORVA_BUILD_ONLY:-0}" = 1 ] && exit 0

status=0
# core and render tests must not need a display.
orva_phase "core and render tests$kind" env -u DISPLAY \
  ctest --test-dir "$build" -L 'core|render' "${ctest_filter[@]}" --output-on-failure -j "$jobs" \
  --no-tests=ignore || status=1
# The ui tests wait for their X servers, window managers and child programs a third of their
# time: twice as many as there are compiles at a time keep the cores busy. Their X server is
# scripts/own_display.sh's (xvfb-run hands the server its authority file's path unquoted, so
# a blank in TMPDIR stops it).
orva_phase "ui tests$kind" bash scripts/own_display.sh \
  ctest --test-dir "$build" -L ui "${ctest_filter[@]}" --output-on-failure -j "$((2 * jobs))" --no-tests=ignore \
  || status=1
exit $status
