#!/bin/bash
# The software extended arithmetic against the x87, bit for bit and flag for
# flag: 10^7 cases of every operation. Then the same tool built with ties
# rounded away from zero must find mismatches, or it proves nothing.
set -euo pipefail
source "$(dirname "$0")/comun.sh"
instalar cmake g++
export CXXFLAGS="-Werror"
procesos=$CI_JOBS

cmake -S . -B build-diferencial -DCMAKE_BUILD_TYPE=Release
cmake --build build-diferencial -j "$procesos" --target diferencial_ext80
build-diferencial/obj/tests/diferencial_ext80 --casos 10000000 --semilla 1 --procesos "$procesos"

CXXFLAGS="-Werror -DEXT80_REDONDEO_ERRONEO" \
  cmake -S . -B build-diferencial-erroneo -DCMAKE_BUILD_TYPE=Release
cmake --build build-diferencial-erroneo -j "$procesos" --target diferencial_ext80
estado=0
build-diferencial-erroneo/obj/tests/diferencial_ext80 --casos 1000000 --semilla 1 \
  --procesos "$procesos" > build-diferencial-erroneo/salida.txt || estado=$?
cat build-diferencial-erroneo/salida.txt
if [ "$estado" -ne 1 ]; then
  echo "with ties rounded away the differential test should report mismatches (status 1), got $estado"
  exit 1
fi
echo "the deliberately wrong rounding is caught, as it must be"
