# Sourced by the build scripts: times the steps of a run and prints them at its end.
#
# `orva_phase NAME command...` runs the command and records how long it took and whether it
# passed, in the file ORVA_PHASE_LOG (made here when the caller gave none, so that .ci/run can
# collect the phases of several scripts). `orva_print_phases` prints the table.
if [ -z "${ORVA_PHASE_LOG:-}" ]; then
  ORVA_PHASE_LOG=$(mktemp)
  export ORVA_PHASE_LOG
  orva_phases_owner=1
else
  orva_phases_owner=0
fi

orva_phase() {
  local name=$1 start status=0
  shift
  start=$(date +%s)
  "$@" || status=$?
  printf '%s\t%s\t%s\n' "$name" $(( $(date +%s) - start )) "$status" >>"$ORVA_PHASE_LOG"
  return $status
}

orva_print_phases() {
  local total=0 name seconds status
  echo
  echo "Phase times:"
  while IFS=$'\t' read -r name seconds status; do
    printf '  %-34s %5d s  %s\n' "$name" "$seconds" "$([ "$status" = 0 ] && echo ok || echo "FAILED ($status)")"
    total=$(( total + seconds ))
  done <"$ORVA_PHASE_LOG"
  printf '  %-34s %5d s  (%d min %d s)\n' "total" "$total" $(( total / 60 )) $(( total % 60 ))
}
