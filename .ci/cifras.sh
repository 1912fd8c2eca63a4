#!/bin/bash
# The number output rule's integer digit loop against the plain
# extended-precision steps on every one of the 2^32 floats (the x87 build
# of the pruebas step), and on every 256th with the software type; and
# vaptab's searched column, written as typed, against the whole
# interpolation rule on every float in range, the same two ways.
set -euo pipefail
source "$(dirname "$0")/comun.sh"
instalar cmake g++
cmake -S . -B build >/dev/null && cmake --build build --target todos_los_float columna_buscada -j "$CI_JOBS" >/dev/null
build/obj/tests/todos_los_float 1 "$CI_JOBS"
build/obj/tests/columna_buscada 1 "$CI_JOBS"
cmake -S . -B build-cifras-soft -DSOFT_EXTENDED=ON >/dev/null
cmake --build build-cifras-soft --target todos_los_float columna_buscada -j "$CI_JOBS" >/dev/null
build-cifras-soft/obj/tests/todos_los_float 256 "$CI_JOBS"
# One thread: every operation of the software type records its flags in one
# shared word, which threads would fight over.
build-cifras-soft/obj/tests/columna_buscada 256 1
