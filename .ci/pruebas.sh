#!/bin/bash
# The README's test command, with warnings as errors, its build with the
# CI's job count.
set -euo pipefail
source "$(dirname "$0")/comun.sh"
instalar cmake g++ libgtest-dev tmux valgrind groff-base
export CXXFLAGS="-Werror" CMAKE_BUILD_PARALLEL_LEVEL=$CI_JOBS
cmake -S . -B build && cmake --build build && ctest --test-dir build --output-on-failure
