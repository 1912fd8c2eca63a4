#!/bin/bash
# The suite again under AddressSanitizer and UBSan, after proving that the
# programs' own objects are instrumented, not only the test harnesses.
set -euo pipefail
source "$(dirname "$0")/comun.sh"
instalar cmake g++ libgtest-dev
export CXXFLAGS="-Werror"
cmake -S . -B build-san -DSANITIZE=ON
cmake --build build-san -j "$(nproc)"
bash tools/instrumentado.sh build-san asan
ctest --test-dir build-san --output-on-failure
