#!/usr/bin/env bash
# Sets everything up, builds the program (Release) and starts it on the bundled example
# project, opened on its finished run. Without a display it runs under a virtual X server and leaves a screenshot of
# the window in build/release/screenshot.png.
#
#   JOBS=N   compiles at a time (default: scripts/jobs.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
bash scripts/setup.sh
# Builds in other folders (clones, work trees) share ccache's objects.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

build=build/release
jobs=$(orva_build_jobs 1200)
# A newer compiler's new warning must not keep a user from starting the program.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVA_BUILD_TESTS=OFF -DORVA_WARNINGS_AS_ERRORS=OFF \
  >/dev/null
cmake --build "$build" -j "$jobs" --target ORVA_GUI_64 make_river_reach_run

program="$PWD/$build/ORVA_GUI_64"
# The program writes case files beside the project it opens; work on a copy of the example.
work="$PWD/$build/example"
rm -rf "$work"
mkdir -p "$work"
cp -r examples/river_reach "$work/"
# The example's finished run (synthetic results, see examples/make_river_reach_run.cpp) and
# the project file that opens its final result.
"$build/make_river_reach_run" "$work/river_reach"
example="$work/river_reach/river_reach.geo"
args=("$example")

if [ -n "${DISPLAY:-}" ]; then
  exec "$program" "${args[@]}"
fi

shot="$PWD/$build/screenshot.png"
# scripts/own_display.sh's server, as the tests': xvfb-run hands the server its authority
# file's path unquoted, so a blank in TMPDIR would stop it.
bash scripts/own_display.sh bash -c '
  "$1" "${@:3}" &
  pid=$!
  sleep 6
  import -window root "$2"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
' _ "$program" "$shot" "${args[@]}"
echo "Screenshot of the window: $shot"
