#!/bin/bash
# The tree's layout: the C and C++ sources by clang-format 14 (.clang-format),
# the page's JavaScript by ESLint (web/eslint.config.js).
#   tools/estilo.sh --comprobar   fail on any difference, printing it
#   tools/estilo.sh --aplicar     rewrite the files as the tools would have them
# clang-format is pinned to major version 14, Debian 12's: another version
# lays out the same code differently, so its verdict would not be CI's. The
# generated tables and catalogues carry "// clang-format off": their
# generator lays them out. ESLint comes from web/node_modules
# (npm ci --prefix web).
set -euo pipefail
cd "$(dirname "$0")/.."

uso() {
  echo "usage: tools/estilo.sh --comprobar | --aplicar" >&2
  exit 2
}
[ $# -eq 1 ] || uso
case $1 in
  --comprobar | --aplicar) modo=$1 ;;
  *) uso ;;
esac

# clang-format 14: CLANG_FORMAT if set, else clang-format-14, else a plain
# clang-format whose major version is 14.
formateador=${CLANG_FORMAT:-}
if [ -z "$formateador" ]; then
  if command -v clang-format-14 >/dev/null; then
    formateador=clang-format-14
  elif command -v clang-format >/dev/null; then
    formateador=clang-format
  else
    echo "estilo: clang-format 14 not found (Debian: apt-get install clang-format-14)" >&2
    exit 2
  fi
fi
if ! command -v "$formateador" >/dev/null; then
  echo "estilo: $formateador not found (Debian: apt-get install clang-format-14)" >&2
  exit 2
fi
version=$("$formateador" --version | sed -n 's/.*clang-format version \([0-9][0-9]*\)\..*/\1/p')
if [ "$version" != 14 ]; then
  echo "estilo: $formateador is clang-format ${version:-of an unknown version}, not 14:" \
    "the layout is pinned to clang-format 14 (Debian: clang-format-14)" >&2
  exit 2
fi

eslint=web/node_modules/.bin/eslint
if [ ! -x "$eslint" ]; then
  echo "estilo: $eslint missing: run npm ci --prefix web" >&2
  exit 2
fi

# Every C and C++ source of the tree, committed or not (but not ignored:
# the build folders); outside a git checkout, every one but the builds'.
fuentes() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- '*.c' '*.cpp' '*.h'
  else
    find . \( -name 'build*' -o -name node_modules -o -name dist \) -prune -o \
      -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -printf '%P\0'
  fi
}

if [ "$modo" = --aplicar ]; then
  fuentes | xargs -0 -r "$formateador" -i --style=file
  (cd web && node_modules/.bin/eslint --fix .)
  exit 0
fi

fallos=0
diferentes=0
while IFS= read -r -d '' f; do
  [ -f "$f" ] || continue  # removed from the tree, not yet from the index
  if ! "$formateador" --style=file "$f" | diff -u --label "$f" --label "$f (clang-format)" "$f" -; then
    diferentes=$((diferentes + 1))
  fi
done < <(fuentes)
if [ "$diferentes" -gt 0 ]; then
  echo "estilo: $diferentes files differ from clang-format's layout (tools/estilo.sh --aplicar)" >&2
  fallos=1
fi
if ! (cd web && node_modules/.bin/eslint --max-warnings 0 .); then
  echo "estilo: ESLint finds fault with the page (web/eslint.config.js)" >&2
  fallos=1
fi
[ "$fallos" -eq 0 ] && echo "estilo: the sources are as clang-format 14 and ESLint have them"
exit "$fallos"
