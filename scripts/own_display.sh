#!/usr/bin/env bash
# Runs a command on a virtual X server of its own (the size of scripts/test.sh's), so that a
# test which reads the screen or takes the focus can run beside other display tests instead of
# alone. The server ends with the command; the command's exit status is this script's.
# With --window-manager the server gets a window manager (openbox) first, so that the
# program's top-level windows are maximised, restored and sized as on a desktop; the command
# starts once the manager has taken the screen. Each --screen WIDTHxHEIGHT runs the command
# once more on a server of its own of that size (by default once, at 1600x1200), the runs
# side by side; a size WIDTHxHEIGHT@SCALE runs it with GDK_SCALE=SCALE, as on a screen the
# desktop scales by that whole factor. The status is the first failing run's.
#
#   scripts/own_display.sh [--window-manager] [--screen WxH[@S] ...] PROGRAM [ARGUMENTS...]
set -euo pipefail
manager=0
screens=()
while [ $# -ge 1 ]; do
  case "$1" in
    --window-manager) manager=1; shift ;;
    --screen) screens+=("${2:?--screen needs a size, e.g. 1280x800}"); shift 2 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { echo "usage: $0 [--window-manager] [--screen WxH ...] PROGRAM [ARGUMENTS...]" >&2; exit 2; }
[ ${#screens[@]} -ge 1 ] || screens=(1600x1200)

folder=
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
  wm=
  server=
  if [ -n "$folder" ]; then
    rm -rf "$folder"
  fi
  folder=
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

# run_on_screen SIZE[@SCALE] PROGRAM [ARGUMENTS...]: the command on a server of that size, at
# that scale; sets status.
run_on_screen() {
  local size=${1%@*}
  scale=
  [ "$size" = "$1" ] || scale=${1#*@}
  shift
  folder=$(mktemp -d)
  # The server picks a free display number and writes it once it accepts clients.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$folder/display" 2>"$folder/server.log" &
  server=$!
  wait_for "$folder/display" "$server" "The virtual X server" "$folder/server.log"
  display=":$(tr -d '[:space:]' <"$folder/display")"
  if [ "$manager" = 1 ]; then
    # --startup runs once openbox manages the screen (instead of the desktop's autostart). The
    # file's path reaches it through the environment: openbox splits its command at blanks.
    DISPLAY="$display" HOME="$folder" ORVA_MANAGER_READY="$folder/manager-ready" openbox --sm-disable \
      --startup 'sh -c "echo ready >\"$ORVA_MANAGER_READY\""' >"$folder/manager.log" 2>&1 &
    wm=$!
    wait_for "$folder/manager-ready" "$wm" "The window manager" "$folder/manager.log"
  fi
  run "$@"
  # LeakSanitizer's tracer now and then crashes while it stops the threads at exit, after the
  # tests passed; that is no finding of the program's, but no leak check either: run once more.
  # Any finding (an error report, a leak, a failed test) is never run again.
  if [ "$status" != 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$folder/output" &&
     ! grep -qE "ERROR: (AddressSanitizer|LeakSanitizer: detected)|runtime error:|\[  FAILED  \]" "$folder/output"; then
    echo "The leak checker's tracer crashed at exit (no finding): running $1 once more." >&2
    run "$@"
  fi
  finish
}
run() {
  # Shown as it comes (a timed-out test keeps what it printed) and kept for the check above.
  set +e
  if [ -n "$scale" ]; then
    DISPLAY="$display" GDK_SCALE="$scale" "$@" 2>&1 | tee "$folder/output"
  else
    DISPLAY="$display" "$@" 2>&1 | tee "$folder/output"
  fi
  status=${PIPESTATUS[0]}
  set -e
}
if [ ${#screens[@]} -eq 1 ]; then
  run_on_screen "${screens[0]}" "$@"
  exit "$status"
fi
# Several screens: the runs go side by side, each on its server of its own, and a run's
# screenshots in a folder of its screen's (ORVA_SCREEN). The first run is shown as it
# comes; the others are shown, in order, when they have ended.
outputs=$(mktemp -d)
screen_run() {
  trap finish EXIT
  export ORVA_SCREEN=$1
  echo "=== on a screen of $1"
  run_on_screen "$@"
  exit "$status"
}
pids=()
for k in "${!screens[@]}"; do
  if [ "$k" = 0 ]; then
    (screen_run "${screens[$k]}" "$@") &
  else
    (screen_run "${screens[$k]}" "$@") >"$outputs/$k" 2>&1 &
  fi
  pids+=($!)
done
result=0
for k in "${!pids[@]}"; do
  run_status=0
  wait "${pids[$k]}" || run_status=$?
  [ "$k" = 0 ] || cat "$outputs/$k"
  if [ "$run_status" != 0 ] && [ "$result" = 0 ]; then
    result=$run_status
  fi
done
rm -rf "$outputs"
exit $result
