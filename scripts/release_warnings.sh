#!/usr/bin/env bash
# Builds the plain Release configuration with the tests (-O3, the flags CMake gives a
# Release) in build/release-check and fails when any compile or link prints a warning,
# listing them all. GCC's flow warnings differ between -O2, which scripts/test.sh (and so CI)
# builds at, and -O3: this is the check that the release build is quiet too. Every run
# builds from clean, so that a file that warned before warns again (through ccache, an
# unchanged file costs next to nothing); a cold run is a whole build of its own, about as
# long as scripts/test.sh's, which is why CI does not run it.
#
#   JOBS=N   compiles at a time (default: scripts/jobs.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
build=build/release-check
jobs=$(orva_build_jobs 1200)
bash scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVA_BUILD_TESTS=ON -DORVA_WARNINGS_AS_ERRORS=OFF \
  >/dev/null
log="$build/build.log"
if ! cmake --build "$build" -j "$jobs" --clean-first >"$log" 2>&1; then
  tail -40 "$log" >&2
  echo "The Release build failed (whole log in $log)." >&2
  exit 1
fi
if grep -q "warning:" "$log"; then
  grep -B4 -A4 "warning:" "$log" >&2
  echo "The Release build warns: $(grep -c "warning:" "$log") warnings (above; whole log in $log)." >&2
  exit 1
fi
echo "The Release build with the tests is quiet."
