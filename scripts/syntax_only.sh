#!/usr/bin/env bash
# The compiler launcher of the headers checked alone (tests/CMakeLists.txt, headers_alone): a
# check needs the compiler's parse of the header, not its code, so a file's compile stops after
# it (-fsyntax-only: about a quarter of the time) and leaves an empty object for the build to
# see; nothing links those objects. The precompiled header the checks are made on is compiled
# whole. The arguments are the compile's command (its own launcher, if any, first).
set -euo pipefail
output=
previous=
for argument in "$@"; do
  [ "$previous" != -o ] || output=$argument
  previous=$argument
done
case "$output" in
  *.o)
    "$@" -fsyntax-only
    : >"$output"
    ;;
  *) exec "$@" ;;
esac
