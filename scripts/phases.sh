# Sourced by the build scripts: times the steps of a run and prints them at its end.
#
# `orva_phase NAME command...` runs the command and records how long it took and whether it
# passed, in the file ORVA_PHASE_LOG (made here when the caller gave none, so that .ci/run can
# collect the phases of several scripts). `orva_print_phases` prints the table, whose total is
# the time since the log was made.
if [ -z "${ORVA_PHASE_LOG:-}" ]; then
  ORVA_PHASE_LOG=$(mktemp)
  ORVA_PHASE_STARTED=$(date +%s)
  export ORVA_PHASE_LOG ORVA_PHASE_STARTED
  orva_phases_owner=1
else
  orva_phases_owner=0
fi

orva_phase() {
  # ORVA_PHASE_SUFFIX marks the phases of a run beside another (CI's builds beside the tests).
  local name="$1${ORVA_PHASE_SUFFIX:-}" start status=0
  shift
  start=$(date +%s)
  "$@" || status=$?
  printf '%s\t%s\t%s\n' "$name" $(( $(date +%s) - start )) "$status" >>"$ORVA_PHASE_LOG"
  [ "$status" = 0 ] || echo "Phase \"$name\" failed (exit status $status)." >&2
  return $status
}

# The number of phases recorded so far: a mark for orva_failed_phases_since.
orva_phase_count() {
  wc -l <"$ORVA_PHASE_LOG"
}

# The names of the phases recorded after the mark that failed, one a line, so that a
# caller names what failed rather than guessing from an exit status.
orva_failed_phases_since() {
  tail -n +"$(( $1 + 1 ))" "$ORVA_PHASE_LOG" | awk -F '\t' '$3 != 0 { print $1 }'
}

orva_print_phases() {
  local name seconds status beside=0 total=$(( $(date +%s) - ORVA_PHASE_STARTED ))
  echo
  echo "Phase times:"
  while IFS=$'\t' read -r name seconds status; do
    printf '  %-42s %5d s  %s\n' "$name" "$seconds" "$([ "$status" = 0 ] && echo ok || echo "FAILED ($status)")"
    [[ "$name" != *"(beside the tests)" ]] || beside=1
  done <"$ORVA_PHASE_LOG"
  # The wall time: the phases beside the tests overlap the others, and a wait for them is a
  # phase of its own.
  printf '  %-42s %5d s  (%d min %d s, the wall time%s)\n' "total" "$total" $(( total / 60 )) $(( total % 60 )) \
    "$([ "$beside" = 0 ] || echo "; the phases beside the tests overlap the others")"
  # The table is printed at the end of the run that made the log: nothing of it stays behind.
  [ "$orva_phases_owner" != 1 ] || rm -f "$ORVA_PHASE_LOG"
}
