#!/bin/bash
# Fails unless every object of the programs' own code (extendido/, common/,
# vaptab/, liqvap/, vaplote/) in build tree DIR is instrumented: proof that a sanitized or
# fuzzing build instruments the code under test, not only the harnesses.
#   .ci/instrumentado.sh DIR asan            every object starts ASan
#   .ci/instrumentado.sh DIR asan cobertura  and every object with code of
#                                              its own has coverage counters
set -euo pipefail
dir=$1
shift
objetos=$(find "$dir/obj/extendido" "$dir/obj/common" "$dir/obj/vaptab" "$dir/obj/liqvap" \
  "$dir/obj/vaplote" -name '*.o' | sort)
[ -n "$objetos" ] || { echo "instrumentation: no objects under $dir"; exit 1; }
malos=0
n=0
for o in $objetos; do
  n=$((n + 1))
  simbolos=$(nm "$o")
  for que in "$@"; do
    case $que in
      asan) patron='U __asan_init$' ;;
      cobertura)
        # An object of constant data alone (a table) has no code to cover.
        grep -Eq ' [Tt] ' <<<"$(grep -v 'asan\.module_' <<<"$simbolos")" || continue
        patron='__sancov|__sanitizer_cov' ;;
      *) echo "instrumentation: unknown check $que"; exit 2 ;;
    esac
    if ! grep -Eq "$patron" <<<"$simbolos"; then
      echo "instrumentation: $o lacks $que"
      malos=$((malos + 1))
    fi
  done
done
[ "$malos" -eq 0 ] || exit 1
echo "instrumentation: $n objects checked for $*"
