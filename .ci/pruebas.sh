#!/bin/bash
# The README's test command, with warnings as errors, its build with the
# CI's job count. Debian's pytest, numpy and pandas, so the Python module's
# tests run (VAPOR_PYTEST makes a skip a failure).
set -euo pipefail
source "$(dirname "$0")/comun.sh"
instalar cmake g++ libgtest-dev tmux valgrind groff-base python3-pytest python3-numpy python3-pandas
export CXXFLAGS="-Werror" CMAKE_BUILD_PARALLEL_LEVEL=$CI_JOBS VAPOR_PYTEST=obligatorio
cmake -S . -B build && cmake --build build && ctest --test-dir build --output-on-failure
