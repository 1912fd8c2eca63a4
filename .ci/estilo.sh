#!/bin/bash
# The layout: every C and C++ source as clang-format 14 has it, the page's
# JavaScript as ESLint has it (tools/estilo.sh --comprobar, which prints
# each difference). Closes with "estilo: N passed, M failed".
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/comun.sh
instalar clang-format-14
# Debian's node and npm only where no node is installed: a node from
# elsewhere carries its own npm, which Debian's npm would conflict with.
command -v node >/dev/null || instalar nodejs
command -v npm >/dev/null || instalar npm

comprobar_callado "npm ci" npm ci --prefix web --no-audit --no-fund
if CLANG_FORMAT=clang-format-14 bash tools/estilo.sh --comprobar; then
  aprobar "clang-format 14 and ESLint"
else
  suspender "clang-format 14 and ESLint: the differences above (tools/estilo.sh --aplicar)"
fi
resumen estilo
