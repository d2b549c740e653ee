# Sourced by the build scripts: how many compiles run at once.
#
# JOBS, when set, says it. Otherwise the smaller of the core count and the memory available
# now divided by the peak memory of one compile, so that a machine with many cores and little
# free memory (or one shared with other builds) does not start swapping or killing compilers.
# The peak is measured with `/usr/bin/time -v` on the heaviest translation unit of the build
# (a batch of ui test files); re-measure it when the batches grow.
orva_build_jobs() {
  local peak_mb=$1
  if [ -n "${JOBS:-}" ]; then
    if ! [[ "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
      echo "JOBS must be a positive whole number, not '$JOBS'" >&2
      return 2
    fi
    echo "$JOBS"
    return
  fi
  local cores available_mb by_memory
  cores=$(nproc)
  available_mb=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)
  by_memory=$(( ${available_mb:-0} / peak_mb ))
  [ "$by_memory" -ge 1 ] || by_memory=1
  echo $(( cores < by_memory ? cores : by_memory ))
}
