#!/usr/bin/env bash
# The rows of the paths run at every input event (bench/ui_per_event_paths.cpp) for this tree
# and for builds of earlier commits, in interleaved rounds on pinned cores, printed as one
# table: per row and build the median over the rounds' medians with the spread of every
# event (least to most), ours over each earlier build round by round (the median of the
# rounds' ratios, with their spread), and the row's reference of the same run
# ("ours/reference": our median over its median).
#
#   bench/per_event_rows.sh REF_SOURCE REF_BUILD [REF_SOURCE REF_BUILD ...]
#
# Each REF_BUILD is its REF_SOURCE built with -DCMAKE_BUILD_TYPE=Release -DORVA_BUILD_BENCH=ON
# (bench/beside_reference.sh builds the benchmark against it).
#   ROUNDS=N        rounds (default 3); the builds' order turns round every other round
#   CORES=list      the cores the runs are pinned to (taskset; default 2-5)
#   JOBS=N          compiles at a time (default: scripts/jobs.sh)
#   FILTER=regex    the rows run (--benchmark_filter; default all)
#   ROWS=file       no runs: the table of the lines an earlier run kept (its last line names them)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if [ -n "${ROWS:-}" ]; then
  set --
elif [ $(($# % 2)) -ne 0 ] || [ $# -eq 0 ]; then
  echo "usage: $0 REF_SOURCE REF_BUILD [REF_SOURCE REF_BUILD ...]" >&2
  exit 2
fi
if [ -z "${ROWS:-}" ]; then
  rounds=${ROUNDS:-3}
  cores=${CORES:-2-5}
  filter=${FILTER:-.}
  build=build/bench
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVA_BUILD_TESTS=OFF -DORVA_BUILD_BENCH=ON \
    -DORVA_WARNINGS_AS_ERRORS=OFF >/dev/null
  cmake --build "$build" -j "$(orva_build_jobs 1200)" --target bench_ui_per_event_paths >/dev/null

  out=$(mktemp -d "${TMPDIR:-/tmp}/orva_per_event_XXXXXX")
  names=(ours)
  programs=("$PWD/$build/bench/bench_ui_per_event_paths")
  while [ $# -gt 0 ]; do
    name=$(git -C "$1" rev-parse --short HEAD)
    names+=("$name")
    programs+=("$(OUT="$out/$name" bash bench/beside_reference.sh "$1" "$2" ui_per_event_paths | tail -1)")
    shift 2
  done

  for ((round = 0; round < rounds; ++round)); do
    order=$(seq 0 $((${#programs[@]} - 1)))
    [ $((round % 2)) -eq 1 ] && order=$(tac <<<"$order")
    for b in $order; do
      echo "round $((round + 1)) of $rounds: ${names[$b]} (load $(cut -d' ' -f1 /proc/loadavg))" >&2
      bash scripts/own_display.sh taskset -c "$cores" "${programs[$b]}" --benchmark_filter="$filter" \
        2>/dev/null | grep '^BM_' | sed "s#^#${names[$b]} #" >>"$out/rows.txt"
    done
  done
  ROWS=$out/rows.txt
fi

# Lines "build row ... ms=m min_ms=a max_ms=z reference_ms=r vs_reference=v".
awk '
  function counter(key,   k, kv) {
    for (k = 3; k <= NF; ++k) if (split($k, kv, "=") == 2 && kv[1] == key) return kv[2] + 0
    return ""
  }
  # Ours over the other build round by round (the k-th run of each): their median and spread.
  function roundRatios(ours, other,   n, m, a, c, k, list, lo, hi, r) {
    n = split(ours, a, " "); m = split(other, c, " ")
    if (n == 0 || n != m) return "-"
    list = ""; lo = ""; hi = ""
    for (k = 1; k <= n; ++k) {
      if (c[k] + 0 <= 0) return "-"
      r = a[k] / c[k]; list = list " " r
      if (lo == "" || r < lo) lo = r
      if (hi == "" || r > hi) hi = r
    }
    return sprintf("%.3f [%.3f-%.3f]", median(list), lo, hi)
  }
  function median(list,   n, v, i, j, t) {
    n = split(list, v, " ")
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  {
    if (!($1 in known)) { known[$1] = 1; b[++nb] = $1 }
    row = $2; sub(/\/iterations:.*/, "", row); key = $1 SUBSEP row
    if (!(row in seen)) { seen[row] = 1; rows[++nrows] = row }
    if (counter("ms") == "") { failed[key] = 1; next }
    ms[key] = ms[key] " " counter("ms")
    lo = counter("min_ms"); hi = counter("max_ms")
    if (!(key in least) || lo < least[key]) least[key] = lo
    if (!(key in most) || hi > most[key]) most[key] = hi
    if ($1 == "ours") { reference[row] = reference[row] " " counter("reference_ms") }
  }
  END {
    printf "%-30s", "row"
    for (i = 1; i <= nb; ++i) printf "  %-26s", b[i] " ms [spread]"
    for (i = 2; i <= nb; ++i) printf "  %-20s", "ours/" b[i] " [rounds]"
    printf "  %-12s  %s\n", "reference ms", "ours/reference"
    for (r = 1; r <= nrows; ++r) {
      row = rows[r]
      printf "%-30s", row
      for (i = 1; i <= nb; ++i) {
        med[i] = 0
        key = b[i] SUBSEP row
        if (key in failed || !(key in ms)) { printf "  %-26s", "failed"; continue }
        med[i] = median(ms[key])
        printf "  %-26s", sprintf("%.2f [%.2f-%.2f]", med[i], least[key], most[key])
      }
      for (i = 2; i <= nb; ++i) printf "  %-20s", roundRatios(ms[b[1] SUBSEP row], ms[b[i] SUBSEP row])
      ref = median(reference[row])
      printf "  %-12s  %s\n", sprintf("%.2f", ref), (ref > 0 ? sprintf("%.3f", med[1] / ref) : "-")
    }
  }' "$ROWS"
echo "(every run's lines: $ROWS)"
