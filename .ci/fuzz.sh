#!/bin/bash
# Fuzzing, a minute a target, on a build whose every object carries the
# coverage counters and the sanitizers.
set -euo pipefail
source "$(dirname "$0")/comun.sh"
instalar clang libclang-rt-14-dev cmake
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DFUZZ=ON -DBUILD_TESTING=OFF
cmake --build build-fuzz -j "$(nproc)"
bash tools/instrumentado.sh build-fuzz asan cobertura
for objetivo in lectura vaptab liqvap; do
  corpus=build-fuzz/corpus/$objetivo
  mkdir -p "$corpus"
  registro=build-fuzz/fuzz_$objetivo.log
  estado=0
  build-fuzz/fuzz/fuzz_$objetivo -max_total_time="${FUZZ_SECONDS:-60}" \
    -max_len=2048 -timeout=10 -artifact_prefix=build-fuzz/ -print_final_stats=1 \
    "$corpus" tests/fuzz/corpus/$objetivo >"$registro" 2>&1 || estado=$?
  grep -E "DONE|stat::number_of_executed_units" "$registro" || true
  if [ "$estado" -ne 0 ]; then
    tail -40 "$registro"
    echo "fuzz_$objetivo failed (status $estado)"
    exit 1
  fi
done
echo "fuzz: 3 passed, 0 failed"
