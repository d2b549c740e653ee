#!/usr/bin/env bash
# Runs a command on a virtual X server of its own (the size of scripts/test.sh's), so that a
# test which reads the screen or takes the focus can run beside other display tests instead of
# alone. The server ends with the command; the command's exit status is this script's.
#
#   scripts/own_display.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [ARGUMENTS...]" >&2; exit 2; }

folder=$(mktemp -d)
server=
finish() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$folder"
}
trap finish EXIT

# The server picks a free display number and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$folder/display" 2>"$folder/server.log" &
server=$!
for _ in $(seq 1 500); do
  [ -s "$folder/display" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "The virtual X server did not start:" >&2
    cat "$folder/server.log" >&2
    exit 1
  fi
  sleep 0.02
done
if [ ! -s "$folder/display" ]; then
  echo "The virtual X server did not start within 10 s" >&2
  exit 1
fi

display=":$(tr -d '[:space:]' <"$folder/display")"
run() {
  # Shown as it comes (a timed-out test keeps what it printed) and kept for the check below.
  set +e
  DISPLAY="$display" "$@" 2>&1 | tee "$folder/output"
  status=${PIPESTATUS[0]}
  set -e
}
run "$@"
# LeakSanitizer's tracer now and then crashes while it stops the threads at exit, after the
# tests passed; that is no finding of the program's, but no leak check either: run once more.
# Any finding (an error report, a leak, a failed test) is never run again.
if [ "$status" != 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$folder/output" &&
   ! grep -qE "ERROR: (AddressSanitizer|LeakSanitizer: detected)|runtime error:|\[  FAILED  \]" "$folder/output"; then
  echo "The leak checker's tracer crashed at exit (no finding): running $1 once more." >&2
  run "$@"
fi
exit $status
