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

# The command that runs program $2 of target $1, as words in orden.
orden_de() {
  case $1 in
    aarch64) orden=(qemu-aarch64 -L /usr/aarch64-linux-gnu "$PWD/build-aarch64/$2") ;;
    windows) orden=(env "WINEPREFIX=$WINEPREFIX" WINEDEBUG=-all wine "$PWD/build-windows/$2.exe") ;;
    wasm) orden=(node "$PWD/build-wasm/$2.js") ;;
  esac
}
for programa in vaptab liqvap; do
  for destino in aarch64 windows wasm; do
    orden_de $destino $programa
    comprobar "$destino $programa: streams" \
      bash tests/flujos.sh "$programa" "$nativo/$programa" "${orden[@]}"
    modo=()
    [ "$destino" = windows ] && modo=(--windows)
    comprobar "$destino $programa: terminal" \
      bash tests/terminal.sh "$programa" "${modo[@]}" "${orden[@]}"
  done
done
# vaplote's streams (it has no dialogue for a terminal).
for destino in aarch64 windows wasm; do
  orden_de $destino vaplote
  comprobar "$destino vaplote: streams" bash tests/flujos.sh vaplote "$nativo/vaplote" "${orden[@]}"
done

resumen consola
