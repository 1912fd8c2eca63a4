#!/bin/bash
# vaplote's output through LibreOffice Calc, headless, set to Spanish: the
# semicolon dialect (also with every separator ticked) and the comma
# dialect read as English, every number back as the double nearest
# vaplote's text; and LibreOffice's own CSV, saved from an es-ES profile in
# Windows-1252 and UTF-8, read by vaplote (tests/hoja_vaplote.py).
set -euo pipefail
source "$(dirname "$0")/comun.sh"
instalar cmake g++ python3 libreoffice-calc-nogui python3-odf
export CXXFLAGS="-Werror"
cmake -S . -B build-hoja -DBUILD_TESTING=OFF
cmake --build build-hoja -j "$CI_JOBS" --target vaplote
/usr/bin/python3 tests/hoja_vaplote.py build-hoja/vaplote
