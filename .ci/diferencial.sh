#!/bin/bash
# The software extended arithmetic against the x87, bit for bit and flag for
# flag: 10^7 cases of every operation. Then the same tool built from a copy
# of the tree with ties rounded away from zero (tests/redondeo_erroneo.patch)
# must find mismatches, or it proves nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/comun.sh
instalar cmake g++ git patch
export CXXFLAGS="-Werror"

cmake -S . -B build-diferencial -DCMAKE_BUILD_TYPE=Release
cmake --build build-diferencial -j "$CI_JOBS" --target diferencial_ext80
build-diferencial/obj/tests/diferencial_ext80 --casos 10000000 --semilla 1 --procesos "$CI_JOBS"

# The checked-out files as they stand, the fault applied to them only.
erroneo=build-diferencial-erroneo
rm -rf "$erroneo" && mkdir -p "$erroneo/arbol"
git ls-files -z | tar --null -T - --ignore-failed-read -c | tar -x -C "$erroneo/arbol"
patch -d "$erroneo/arbol" -p1 --forward --quiet <tests/redondeo_erroneo.patch
cmake -S "$erroneo/arbol" -B "$erroneo/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
cmake --build "$erroneo/build" -j "$CI_JOBS" --target diferencial_ext80
estado=0
"$erroneo/build/obj/tests/diferencial_ext80" --casos 1000000 --semilla 1 \
  --procesos "$CI_JOBS" >"$erroneo/salida.txt" || estado=$?
cat "$erroneo/salida.txt"
if [ "$estado" -ne 1 ]; then
  echo "with ties rounded away the differential test should report mismatches (status 1), got $estado"
  exit 1
fi
echo "the deliberately wrong rounding is caught, as it must be"
