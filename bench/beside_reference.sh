#!/usr/bin/env bash
# Builds benchmark programs of this tree against a Release build of another commit (the
# reference), so that one benchmark, with its peers and ratios, runs on both builds in one
# interleaved run:
#
#   bench/beside_reference.sh REF_SOURCE REF_BUILD NAME...
#
# REF_BUILD is REF_SOURCE built with -DCMAKE_BUILD_TYPE=Release -DORVA_BUILD_BENCH=ON; this
# tree's build/bench must be configured the same way. Each NAME (e.g. results_history) gives
# $OUT/bench_NAME (OUT defaults to a folder in /tmp): this tree's bench/NAME.cpp and bench
# headers, everything else (headers, libraries, test support files) from the reference.
set -euo pipefail
cd "$(dirname "$0")/.."
here="$PWD"
ref_source=$(realpath "$1")
ref_build=$(realpath "$2")
shift 2
out=${OUT:-${TMPDIR:-/tmp}/orva_bench_reference}
mkdir -p "$out/include"
ln -sfn "$here/bench" "$out/include/bench"
for name in "$@"; do
  target="bench/bench_$name"
  objects=()
  # The compiles of this benchmark in this tree's build, pointed at the reference.
  while IFS= read -r command; do
    source=${command##* -c }
    object="$out/$name.$(basename "$source").o"
    case "$source" in "$here/bench/"*) ;; *) source="$ref_source/${source#"$here/"}" ;; esac
    command=${command//-I$here /-I$out/include -I$ref_source }
    command=${command//-DORVA_SOURCE_DIR=\\\"$here\\\"/-DORVA_SOURCE_DIR=\\\"$ref_source\\\"}
    command=$(sed -E "s# -MD -MT [^ ]+ -MF [^ ]+##; s# -o [^ ]+ -c [^ ]+# -o $object -c $source#" <<<"$command")
    (cd build/bench && eval "$command")
    objects+=("$object")
  done < <(ninja -C build/bench -t commands "$target" | grep -F " -c " | grep -F "bench_$name.dir/")
  # The link, with the reference's libraries; one this tree has and the reference has not
  # (its code then lies in another of the reference's libraries) is left out.
  link=$(ninja -C build/bench -t commands "$target" | tail -1)
  link=${link#: && }
  link=${link% && :}
  libraries=""
  for word in $(sed -E 's#.* -o [^ ]+ ##' <<<"$link"); do
    if [[ "$word" =~ ^lib[a-z_]+\.a$ ]]; then
      [ -f "$ref_build/$word" ] && libraries+=" $ref_build/$word"
    else
      libraries+=" $word"
    fi
  done
  compiler=${link%% *}
  eval "$compiler -O3 -DNDEBUG -fuse-ld=lld ${objects[*]} -o $out/bench_$name $libraries"
  echo "$out/bench_$name"
done
