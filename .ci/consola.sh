#!/bin/bash
# The console streams of the builds that run under another host: Linux on
# aarch64 (qemu-user), Windows (wine) and WebAssembly (node). For each, the
# stream checks seen from outside (tests/flujos.sh: late reader, late
# input, full device, directory as input, reader gone) against the native
# program's bytes, and the terminal test in tmux (tests/terminal.sh; under
# wine without the end-of-input keys, which wine's console drops). The
# native programs have the same checks in the ctest suite. Reuses the
# platforms step's build directories when they are there.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/comun.sh
instalar cmake g++ tmux g++-aarch64-linux-gnu qemu-user g++-mingw-w64-x86-64 \
  wine wine64 emscripten
export CXXFLAGS="-Werror"

# construir DIR CONFIGURE...: the two programs, unless already built.
construir() {
  local dir=$1
  shift
  [ -e "$dir/vaptab" ] || [ -e "$dir/vaptab.exe" ] || [ -e "$dir/vaptab.js" ] ||
    { "$@" -S . -B "$dir" >/dev/null &&
        cmake --build "$dir" -j "$CI_JOBS" --target vaptab liqvap vaplote >/dev/null; }
}

nativo=build-plataformas-nativo
construir "$nativo" cmake -DBUILD_TESTING=OFF
construir build-aarch64 cmake --toolchain cmake/aarch64-linux-gnu.cmake
construir build-windows cmake --toolchain cmake/x86_64-w64-mingw32.cmake
construir build-wasm emcmake cmake

export WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k 2>/dev/null || true' EXIT
if [ ! -d "$WINEPREFIX" ]; then
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi

for programa in vaptab liqvap; do
  declare -A orden=(
    [aarch64]="qemu-aarch64 -L /usr/aarch64-linux-gnu $PWD/build-aarch64/$programa"
    [windows]="WINEPREFIX=$WINEPREFIX WINEDEBUG=-all wine $PWD/build-windows/$programa.exe"
    [wasm]="node $PWD/build-wasm/$programa.js"
  )
  for destino in aarch64 windows wasm; do
    comprobar "$destino $programa: streams" \
      bash tests/flujos.sh "$programa" "${orden[$destino]}" "$nativo/$programa"
    modo=""
    [ "$destino" = windows ] && modo=windows
    comprobar "$destino $programa: terminal" \
      bash tests/terminal.sh "$programa" "${orden[$destino]}" $modo
  done
done
# vaplote's streams (it has no dialogue for a terminal).
for destino in aarch64 windows wasm; do
  case $destino in
    aarch64) orden="qemu-aarch64 -L /usr/aarch64-linux-gnu $PWD/build-aarch64/vaplote" ;;
    windows) orden="WINEPREFIX=$WINEPREFIX WINEDEBUG=-all wine $PWD/build-windows/vaplote.exe" ;;
    wasm) orden="node $PWD/build-wasm/vaplote.js" ;;
  esac
  comprobar "$destino vaplote: streams" bash tests/flujos.sh vaplote "$orden" "$nativo/vaplote"
done

resumen consola
