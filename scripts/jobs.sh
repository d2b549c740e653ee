# Sourced by the build scripts: how many compiles run at once.
#
# `orva_build_jobs PEAK_MB...` gives the compiles at a time of each of the builds that run at
# once, one peak memory of a compile (MB) a build: CI's normal and instrumented builds run side
# by side, the one beside at the lowest priority, so each may use every core, and their
# compiles together must fit in the memory. JOBS, when set, says it. Otherwise the smaller of
# the core count and the memory available now divided by the sum of the peaks (each build
# then runs that many), so that a machine with many cores and little free memory (or one
# shared with other builds) does not start swapping or killing compilers. ORVA_BUILD_JOBS,
# when set, is what a caller sized for its builds together (.ci/run) and wins over the memory
# free when one of them starts. The peak is measured with `/usr/bin/time -v` on the heaviest
# translation unit of the build (a batch of ui test files); re-measure it when the batches grow.
orva_build_jobs() {
  local value=${JOBS:-${ORVA_BUILD_JOBS:-}}
  if [ -n "$value" ]; then
    if ! [[ "$value" =~ ^[1-9][0-9]*$ ]]; then
      echo "JOBS must be a positive whole number, not '$value'" >&2
      return 2
    fi
    echo "$value"
    return
  fi
  local cores available_mb by_memory peaks=0 peak
  for peak in "$@"; do
    peaks=$(( peaks + peak ))
  done
  cores=$(nproc)
  available_mb=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)
  by_memory=$(( ${available_mb:-0} / peaks ))
  [ "$by_memory" -ge 1 ] || by_memory=1
  echo $(( cores < by_memory ? cores : by_memory ))
}
