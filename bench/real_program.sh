#!/usr/bin/env bash
# Builds the program and bench/real_program.cpp in build/bench (Release) and runs that
# benchmark under a virtual X server of the size the tests use: start to first drawn view,
# memory, the redraw after a wheel zoom step and a pan's release, and the readout after a
# pointer move, of the real program on the 1000 x 1000, 2000 x 2000 and 4000 x 4000 cases.
#
#   ORVA_PROGRAM=path   times that program instead of the one built here
#   ORVA_REFERENCE_PROGRAM=path[:path...]
#                       times those programs too, interleaved with ours (e.g. builds of
#                       earlier commits), and compares ours with each
#   JOBS=N              compiles at a time (default: scripts/jobs.sh)
#   further arguments go to the benchmark (e.g. --benchmark_filter='ZoomAndPan|PointerReadout')
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
build=build/bench
jobs=$(orva_build_jobs 1200)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVA_BUILD_TESTS=OFF -DORVA_BUILD_BENCH=ON \
  -DORVA_WARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target ORVA_GUI_64 bench_real_program
exec bash scripts/own_display.sh "$build/bench/bench_real_program" "$@"
