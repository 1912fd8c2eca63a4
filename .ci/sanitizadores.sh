#!/bin/bash
# The suite again under AddressSanitizer and UBSan, with g++ and with clang,
# after proving that the programs' own objects are instrumented, not only
# the test harnesses.
set -euo pipefail
source "$(dirname "$0")/comun.sh"
instalar cmake g++ libgtest-dev
export CXXFLAGS="-Werror"
cmake -S . -B build-san -DSANITIZE=ON
cmake --build build-san -j "$CI_JOBS"
bash .ci/instrumentado.sh build-san asan
ctest --test-dir build-san --output-on-failure

# clang's UBSan checks more (conversions of out-of-range floating values
# among them): the same suite built with clang.
instalar clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B build-san-clang -DSANITIZE=ON
cmake --build build-san-clang -j "$CI_JOBS"
bash .ci/instrumentado.sh build-san-clang asan
ctest --test-dir build-san-clang --output-on-failure -j "$CI_JOBS"

# ThreadSanitizer over the core's calls from eight threads at once, as a
# library makes them: the x87 build, and the software type, the one that
# keeps the slopes (filled while other threads read them) and whose flags
# and traps must belong to each thread. A race reported fails the run.
for tipo in x87 software; do
  opcion=()
  [ "$tipo" = software ] && opcion=(-DSOFT_EXTENDED=ON)
  CC=clang CXX=clang++ CXXFLAGS="-Werror -fsanitize=thread -g" LDFLAGS=-fsanitize=thread \
    cmake -S . -B "build-tsan-$tipo" "${opcion[@]}"
  cmake --build "build-tsan-$tipo" -j "$CI_JOBS" --target entorno_hostil vapor_hilos
  TSAN_OPTIONS="halt_on_error=1" "build-tsan-$tipo"/obj/tests/entorno_hostil hilos
  # The same through the library's API, from a cold start.
  TSAN_OPTIONS="halt_on_error=1" "build-tsan-$tipo"/obj/tests/vapor_hilos
done
