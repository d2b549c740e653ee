#!/usr/bin/env bash
# Sets everything up, builds and runs every test: core and render without a display,
# ui under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Builds in other folders (clones, work trees) share ccache's objects.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

build=build/test
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVA_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"

status=0
# core and render tests must not need a display.
env -u DISPLAY ctest --test-dir "$build" -L 'core|render' --output-on-failure -j "$jobs" || status=1
xvfb-run -a -s "-screen 0 1600x1200x24" ctest --test-dir "$build" -L ui --output-on-failure -j "$jobs" || status=1
exit $status
