#!/bin/bash
# The README's test command, with warnings as errors.
set -euo pipefail
source "$(dirname "$0")/comun.sh"
instalar cmake g++ libgtest-dev tmux valgrind groff-base
export CXXFLAGS="-Werror"
cmake -S . -B build && cmake --build build && ctest --test-dir build --output-on-failure
