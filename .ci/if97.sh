#!/bin/bash
# The IF97 library (if97/) against the IF97 release's verification values and
# python3-iapws over every region, natively and as the page's WebAssembly
# module (iapws.js, if97.js, if97.wasm) under node. Both are built from if97/
# alone, warnings as errors: neither the programs nor the page's npm packages
# are needed.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/comun.sh
instalar cmake gcc emscripten python3-iapws
command -v node >/dev/null || instalar nodejs
export CFLAGS="-Werror"
cmake -S if97 -B build-if97 >/dev/null
cmake --build build-if97 -j8 >/dev/null
emcmake cmake -S if97 -B build-if97-web -DWEB=ON >/dev/null
cmake --build build-if97-web -j8 >/dev/null
/usr/bin/python3 tests/if97/comprobar.py build-if97/if97/if97_consulta --web build-if97-web/web
