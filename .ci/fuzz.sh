#!/bin/bash
# Fuzzing, a minute a target, on a build whose every object carries the
# coverage counters and the sanitizers, each target with its dictionary.
# The corpus grows from run to run: CI runs in a fresh clone, so it is kept
# outside the clone (FUZZ_CACHE, /var/cache/vaptab-fuzz by default, or
# build-fuzz/corpus when that cannot be written); each run starts from it
# and the seeds, and afterwards what it found that adds coverage is merged
# back into it.
set -euo pipefail
source "$(dirname "$0")/comun.sh"
instalar clang libclang-rt-14-dev cmake
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DFUZZ=ON -DBUILD_TESTING=OFF
cmake --build build-fuzz -j "$CI_JOBS"
bash .ci/instrumentado.sh build-fuzz asan cobertura

cache=${FUZZ_CACHE:-/var/cache/vaptab-fuzz}
if ! mkdir -p "$cache" 2>/dev/null || ! [ -w "$cache" ]; then
  echo "fuzz: cannot write $cache; the corpus is kept in build-fuzz/corpus"
  cache=build-fuzz/corpus
fi
for objetivo in lectura vaptab liqvap vaplote; do
  guardado=$cache/$objetivo
  nuevo=build-fuzz/nuevo/$objetivo
  mkdir -p "$guardado"
  rm -rf "$nuevo" && mkdir -p "$nuevo"
  registro=build-fuzz/fuzz_$objetivo.log
  echo "fuzz_$objetivo: $(ls "$guardado" | wc -l) inputs in $guardado"
  estado=0
  build-fuzz/fuzz/fuzz_$objetivo -max_total_time="${FUZZ_SECONDS:-60}" \
    -max_len=2048 -timeout=10 -artifact_prefix=build-fuzz/ -print_final_stats=1 \
    -dict=tests/fuzz/$objetivo.dict \
    "$nuevo" "$guardado" tests/fuzz/corpus/$objetivo >"$registro" 2>&1 || estado=$?
  grep -E "DONE|stat::number_of_executed_units" "$registro" || true
  if [ "$estado" -ne 0 ]; then
    tail -40 "$registro"
    echo "fuzz_$objetivo failed (status $estado)"
    exit 1
  fi
  # Only what adds coverage to the kept corpus goes into it.
  build-fuzz/fuzz/fuzz_$objetivo -merge=1 -max_len=2048 -timeout=10 \
    "$guardado" "$nuevo" >build-fuzz/merge_$objetivo.log 2>&1 ||
    { tail -20 build-fuzz/merge_$objetivo.log; echo "fuzz_$objetivo: merge failed"; exit 1; }
  echo "fuzz_$objetivo: $(ls "$guardado" | wc -l) inputs kept"
  aprobar
done
# Numbers of more than 4930 digits, where the reader stops adding digits:
# too long to fuzz at a useful rate, so run as they are.
build-fuzz/fuzz/fuzz_lectura tests/fuzz/corpus/lectura/mas_alla_del_extendido \
  >build-fuzz/fuzz_lectura_largo.log 2>&1 ||
  { tail -20 build-fuzz/fuzz_lectura_largo.log; echo "fuzz_lectura: long numbers failed"; exit 1; }
aprobar
resumen fuzz
