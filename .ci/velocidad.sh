#!/bin/bash
# The C IAPWS-IF97 peer of the speed comparison agrees with python3-iapws to
# six significant digits, and one repetition of the comparison runs through:
# the hardware build, the software type and WebAssembly (built by the
# comparison from this checkout) answer every state with the same bytes, and
# the floor gives them back. The ratios are printed, not enforced: the
# machine is shared.
set -euo pipefail
source "$(dirname "$0")/comun.sh"
instalar cmake g++ gcc python3-iapws emscripten nodejs
cc -Wall -Wextra -Werror -fsyntax-only -Iif97 bench/suelo.c bench/if97.c if97/*.c
/usr/bin/python3 tools/comparar_velocidad.py --verificar
export CFLAGS="-Werror" CXXFLAGS="-Werror"
cmake -S . -B build-velocidad
cmake --build build-velocidad -j "$CI_JOBS" --target vaptab liqvap vaplote
/usr/bin/python3 tools/comparar_velocidad.py build-velocidad --repeticiones 1 --procesos "$CI_JOBS"
