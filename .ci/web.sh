#!/bin/bash
# The web page: both programs built for the browser, xterm.js from npm, and
# the browser tests in headless Chromium (web/tests), among them the same
# sessions fed through a pipe to the plain WebAssembly build under node and
# compared with the native program's bytes, and the page as people use it
# (keyboard, phone, screen reader, offline, kept results, two tabs, print),
# and the kept results read back by LibreOffice Calc set to Spanish and to
# English (web/tests/hoja.test.js). Closes with
# "web: N passed, M failed"; a build that fails counts as failed.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/comun.sh
instalar cmake g++ emscripten chromium fonts-dejavu-core libreoffice-calc-nogui libreoffice-l10n-es
# Debian's node and npm only where no node is installed: a node from
# elsewhere carries its own npm, which Debian's npm would conflict with.
command -v node >/dev/null || instalar nodejs
command -v npm >/dev/null || instalar npm
export CXXFLAGS="-Werror"

registro=build-web/pruebas.log

# The two programs each comparison needs: native, and plain WebAssembly.
comprobar "native build" bash -c \
  'cmake -S . -B build >/dev/null && cmake --build build -j $CI_JOBS --target vaptab liqvap >/dev/null'
comprobar "WebAssembly build" bash -c \
  'emcmake cmake -S . -B build-wasm >/dev/null && cmake --build build-wasm -j $CI_JOBS --target vaptab liqvap >/dev/null'
# The page: xterm.js first, which the build copies beside the programs.
comprobar "npm ci" npm ci --prefix web --no-audit --no-fund
comprobar "web build" bash -c \
  'emcmake cmake -S . -B build-web -DWEB=ON >/dev/null && cmake --build build-web -j $CI_JOBS'

if [ "$fallidas" -eq 0 ]; then
  mkdir -p build-web
  set +e
  node --test --test-reporter=tap web/tests/ 2>&1 | tee "$registro"
  estado=${PIPESTATUS[0]}
  set -e
  pasadas=$(sed -n 's/^# pass \([0-9]*\)$/\1/p' "$registro")
  suspensas=$(sed -n 's/^# fail \([0-9]*\)$/\1/p' "$registro")
  saltadas=$(sed -n 's/^# skipped \([0-9]*\)$/\1/p' "$registro")
  aprobadas=$((aprobadas + ${pasadas:-0}))
  fallidas=$((fallidas + ${suspensas:-0}))
  # Here everything a test needs is built: a test that skips is a failure.
  [ "${saltadas:-0}" -eq 0 ] || suspender "$saltadas browser tests skipped"
  # A runner that failed without a failed test (it could not start, or
  # found no test) is a failure too.
  if [ "$estado" -ne 0 ] && [ "${suspensas:-0}" -eq 0 ]; then
    suspender "the test runner (status $estado)"
  fi
  [ "${pasadas:-0}" -gt 0 ] || suspender "no browser test passed"
fi

resumen web
