#!/usr/bin/env bash
# Runs a command on a virtual X server of its own (the size of scripts/test.sh's), so that a
# test which reads the screen or takes the focus can run beside other display tests instead of
# alone. The server ends with the command; the command's exit status is this script's.
# With --window-manager the server gets a window manager (openbox) first, so that the
# program's top-level windows are maximised, restored and sized as on a desktop; the command
# starts once the manager has taken the screen.
#
#   scripts/own_display.sh [--window-manager] PROGRAM [ARGUMENTS...]
set -euo pipefail
manager=0
if [ "${1:-}" = --window-manager ]; then
  manager=1
  shift
fi
[ $# -ge 1 ] || { echo "usage: $0 [--window-manager] PROGRAM [ARGUMENTS...]" >&2; exit 2; }

folder=$(mktemp -d)
server=
wm=
finish() {
  if [ -n "$wm" ]; then
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
  fi
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$folder"
}
trap finish EXIT

# wait_for FILE PID WHAT LOG: waits until FILE is there and not empty, or stops the script
# when the process PID ended first (showing its LOG) or after 10 s.
wait_for() {
  for _ in $(seq 1 500); do
    [ -s "$1" ] && return 0
    if ! kill -0 "$2" 2>/dev/null; then
      echo "$3 did not start:" >&2
      cat "$4" >&2
      exit 1
    fi
    sleep 0.02
  done
  echo "$3 did not start within 10 s" >&2
  exit 1
}

# The server picks a free display number and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$folder/display" 2>"$folder/server.log" &
server=$!
wait_for "$folder/display" "$server" "The virtual X server" "$folder/server.log"
display=":$(tr -d '[:space:]' <"$folder/display")"
if [ "$manager" = 1 ]; then
  # --startup runs once openbox manages the screen (instead of the desktop's autostart).
  DISPLAY="$display" HOME="$folder" openbox --sm-disable --startup "sh -c 'echo ready >$folder/manager-ready'" \
    >"$folder/manager.log" 2>&1 &
  wm=$!
  wait_for "$folder/manager-ready" "$wm" "The window manager" "$folder/manager.log"
fi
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
