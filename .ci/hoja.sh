#!/bin/bash
# vaplote's output through LibreOffice Calc, headless, set to Spanish: the
# semicolon dialect and the comma dialect read as English, every number
# back as the double nearest vaplote's text (tests/hoja_vaplote.py).
set -euo pipefail
source "$(dirname "$0")/comun.sh"
instalar cmake g++ python3 libreoffice-calc-nogui python3-odf
export CXXFLAGS="-Werror"
cmake -S . -B build-hoja -DBUILD_TESTING=OFF
cmake --build build-hoja -j "$CI_JOBS" --target vaplote
/usr/bin/python3 tests/hoja_vaplote.py build-hoja/vaplote
