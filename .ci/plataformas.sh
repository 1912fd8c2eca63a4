#!/bin/bash
# The same bytes on every target. Builds the programs for x86-64 with the
# x87 (the reference), x86-64 with the software extended type, Linux on
# aarch64 (run under qemu-user), Windows (under wine) and WebAssembly (under
# node); runs every session fixture and a long random session of each
# program on each, vaplote on its CSV fixtures, a long random CSV and both
# tables, and the fault program for each floating-point fault, and
# compares output, error output and exit status with the reference's; and
# each cross build's extended arithmetic against the digests recorded on
# the x87 (huella_ext80). The software type also runs the whole test
# suite. A target that does not
# build counts as failed and its runs are skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/comun.sh
instalar cmake g++ python3 libgtest-dev tmux valgrind \
  g++-aarch64-linux-gnu qemu-user g++-mingw-w64-x86-64 wine wine64 emscripten
export CXXFLAGS="-Werror"

CONSULTAS=100000
declare -A SEMILLA=([vaptab]=1 [liqvap]=2)
declare -A DIRECTORIO=([nativo]=build-plataformas-nativo [software]=build-plataformas-software
  [aarch64]=build-aarch64 [windows]=build-windows [wasm]=build-wasm)
# The extended type each build must have chosen: a software build that
# quietly took the hardware would compare the reference with itself.
declare -A EXTENDIDO=([nativo]="x87 hardware" [software]=software
  [aarch64]=software [windows]="x87 hardware" [wasm]=software)
cronometro=$SECONDS
tiempo() { echo "-- $1: $((SECONDS - cronometro)) s"; cronometro=$SECONDS; }

# --------------------------------------------------------------- builds

# construir DESTINO CONFIGURE...: configures with the tests' directory,
# where the fault program lives (the cross builds find no GoogleTest there
# and leave the suites out), and builds the programs, the fault program
# and the digest check of the extended arithmetic,
# or everything for the software type.
construir() {
  local destino=$1 dir=${DIRECTORIO[$1]}
  shift
  local objetivos=(--target vaptab liqvap vaplote fallo_fpu huella_ext80 entorno_hostil)
  # The library and its hostile host, a C program, wherever there is a
  # shared library to load: vapor.dll under wine, libvapor.so.1 under qemu.
  [ "$destino" = wasm ] || objetivos+=(vapor vapor_anfitrion)
  [ "$destino" = software ] && objetivos=()
  mkdir -p "$dir"
  if ! { "$@" -S . -B "$dir" -DBUILD_TESTING=ON >"$dir/configurar.log" 2>&1 &&
          cmake --build "$dir" -j "$CI_JOBS" "${objetivos[@]}" >"$dir/construir.log" 2>&1; }; then
    cat "$dir/configurar.log" "$dir/construir.log" 2>/dev/null | tail -40
    suspender "build for $destino"
    return 1
  fi
  if ! grep -q "Extended precision: ${EXTENDIDO[$destino]}" "$dir/configurar.log"; then
    grep "Extended precision" "$dir/configurar.log" || true
    suspender "build for $destino: not the ${EXTENDIDO[$destino]} extended type"
    return 1
  fi
  aprobar
}

if ! construir nativo cmake; then
  echo "no reference build"
  resumen plataformas
  exit 1
fi
destinos=()
construir software cmake -DSOFT_EXTENDED=ON && destinos+=(software)
construir aarch64 cmake --toolchain cmake/aarch64-linux-gnu.cmake && destinos+=(aarch64)
construir windows cmake --toolchain cmake/x86_64-w64-mingw32.cmake && destinos+=(windows)
construir wasm emcmake cmake && destinos+=(wasm)
tiempo "builds"

# The whole suite on the software type.
if [[ " ${destinos[*]} " == *" software "* ]]; then
  if ctest --test-dir "${DIRECTORIO[software]}" --output-on-failure >"${DIRECTORIO[software]}"/ctest.log 2>&1; then
    aprobar
  else
    tail -60 "${DIRECTORIO[software]}"/ctest.log
    suspender "test suite with the software extended type"
  fi
  tail -3 "${DIRECTORIO[software]}"/ctest.log
  tiempo "test suite, software type"
fi

# Wine in a prefix of its own, with no window and no add-on installers;
# its server is stopped on the way out.
if [[ " ${destinos[*]} " == *" windows "* ]]; then
  export WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  unset DISPLAY WAYLAND_DISPLAY
  rm -rf "$WINEPREFIX"
  trap 'wineserver -k 2>/dev/null || true' EXIT
  wineboot -i >build-windows/wineboot.log 2>&1
  wineserver -w
  tiempo "wine prefix"
fi

# ----------------------------------------------------------------- runs

# lanzar DESTINO RUTA ARGS...: RUTA is the program's path in the build
# directory, without .exe or .js.
lanzar() {
  local destino=$1 ruta=${DIRECTORIO[$1]}/$2
  shift 2
  case $destino in
    nativo | software) "$ruta" "$@" ;;
    aarch64) qemu-aarch64 -L /usr/aarch64-linux-gnu "$ruta" "$@" ;;
    # A UTF-8 locale, so that a file name reaches wine whole.
    windows) LANG=C.UTF-8 wine "$ruta.exe" "$@" ;;
    wasm) node "$ruta.js" "$@" ;;
  esac
}

# correr DESTINO ENTRADA SALIDA RUTA ARGS...: output, error output and
# exit status in SALIDA.out, SALIDA.err and SALIDA.rc.
correr() {
  local destino=$1 entrada=$2 salida=$3
  shift 3
  local rc=0
  lanzar "$destino" "$@" <"$entrada" >"$salida.out" 2>"$salida.err" || rc=$?
  # wine's client losing its server ("wine client error:0: recvmsg:
  # Connection reset by peer", seen once in CI) is no answer of the
  # program's: such a run is made once more.
  if [ "$destino" = windows ] && grep -q '^wine client error' "$salida.err"; then
    rc=0
    lanzar "$destino" "$@" <"$entrada" >"$salida.out" 2>"$salida.err" || rc=$?
  fi
  echo "$rc" >"$salida.rc"
}

# comparar NOMBRE REFERENCIA SALIDA: the three results byte for byte. What
# differs is kept for a look; what agrees is removed (the long sessions
# write tens of megabytes).
comparar() {
  local nombre=$1 ref=$2 sal=$3 bien=1 f
  for f in out err rc; do
    cmp "$ref.$f" "$sal.$f" || bien=0
  done
  if [ $bien = 1 ]; then
    aprobar
    rm -f "$sal.out" "$sal.err" "$sal.rc"
  else
    suspender "$nombre (kept in $sal.*)"
  fi
}

TRABAJO=build-plataformas-nativo/comparaciones
rm -rf "$TRABAJO"
mkdir -p "$TRABAJO/sesiones"
for d in nativo "${destinos[@]}"; do mkdir -p "$TRABAJO/$d"; done

# The inputs: every fixture, and a long random session of each program,
# which must reach the repeat question once per cycle it holds (else the
# generator lost step with the dialogue and the session tests little).
entradas=(tests/fixtures/*.in)
for programa in vaptab liqvap; do
  f="$TRABAJO/sesiones/${programa}_aleatoria.in"
  python3 tests/apoyo/sesion_larga.py "$programa" "$CONSULTAS" "${SEMILLA[$programa]}" \
    >"$f" 2>"$f.ciclos"
  entradas+=("$f")
done

# vaplote's runs, NAME|INPUT|ARGUMENTS: its CSV fixtures on standard input
# (each dialect and encoding too) and one named as a file, a long random
# CSV of both programs' rows as a script and as a Spanish spreadsheet
# write it, and both tables, the second with decimal commas.
python3 tests/diferencial_vaplote.py --csv 50000 3 >"$TRABAJO/sesiones/aleatorio.csv"
python3 tests/diferencial_vaplote.py --csv 20000 4 punto-y-coma \
  >"$TRABAJO/sesiones/aleatorio_punto_y_coma.csv"
lotes=()
for f in tests/fixtures/vaplote/*.csv tests/fixtures/vaplote/dialectos/*.csv \
  "$TRABAJO/sesiones/aleatorio.csv" "$TRABAJO/sesiones/aleatorio_punto_y_coma.csv"; do
  lotes+=("vaplote_$(basename "$f" .csv)|$f|")
done
# Names that only the wide-character calls reach: Ωmega.csv beside
# Omega.csv (the ANSI code page's nearest name for it), and one in CJK.
mkdir -p "$TRABAJO/nombres"
printf 'liqvap,,T,x\n' >"$TRABAJO/nombres/Ωmega.csv"
printf 'liqvap,,T,4.5\n' >"$TRABAJO/nombres/Omega.csv"
printf 'vaptab,6000,T,y\n' >"$TRABAJO/nombres/日本語.csv"
lotes+=("vaplote_nombres|/dev/null|$TRABAJO/nombres/Ωmega.csv $TRABAJO/nombres/日本語.csv")
for f in tests/fixtures/vaplote/hojas/*.csv; do
  lotes+=("vaplote_$(basename "$f" .csv)|$f|")
done
lotes+=("vaplote_archivo|/dev/null|tests/fixtures/vaplote/malas.csv"
  "vaplote_tabla_vaptab|/dev/null|--tabla vaptab"
  "vaplote_tabla_liqvap|/dev/null|--separador punto-y-coma --tabla liqvap")
correr_lotes() {
  local destino=$1 l nombre entrada args
  for l in "${lotes[@]}"; do
    IFS='|' read -r nombre entrada args <<<"$l"
    # shellcheck disable=SC2086 # the arguments split on purpose
    correr "$destino" "$entrada" "$TRABAJO/$destino/$nombre" vaplote $args
    [ "$destino" = nativo ] || comparar "$destino: $nombre" "$TRABAJO/nativo/$nombre" \
      "$TRABAJO/$destino/$nombre"
  done
}

for f in "${entradas[@]}"; do
  nombre=$(basename "$f" .in)
  correr nativo "$f" "$TRABAJO/nativo/$nombre" "${nombre%%_*}"
done
correr_lotes nativo
if [ "$(cat "$TRABAJO/nativo/vaplote_aleatorio.rc")" = 0 ]; then
  aprobar
else
  suspender "vaplote on the random CSV: a row it took for bad"
fi
for programa in vaptab liqvap; do
  esperados=$(cut -d' ' -f1 "$TRABAJO/sesiones/${programa}_aleatoria.in.ciclos")
  vistos=$(grep -ao "OTRA?" "$TRABAJO/nativo/${programa}_aleatoria.out" | wc -l)
  if [ "$esperados" = "$vistos" ] && [ "$(cat "$TRABAJO/nativo/${programa}_aleatoria.rc")" = 0 ]; then
    aprobar
  else
    suspender "long $programa session: $vistos repeat questions for $esperados cycles"
  fi
done

# The report of each floating-point fault, and a run without one.
FALLOS=(division dominio desborde ninguno)
for fallo in "${FALLOS[@]}"; do
  correr nativo /dev/null "$TRABAJO/nativo/fallo_$fallo" obj/tests/fallo_fpu "$fallo"
done
tiempo "reference runs"

for d in "${destinos[@]}"; do
  for f in "${entradas[@]}"; do
    nombre=$(basename "$f" .in)
    correr "$d" "$f" "$TRABAJO/$d/$nombre" "${nombre%%_*}"
    comparar "$d: $nombre" "$TRABAJO/nativo/$nombre" "$TRABAJO/$d/$nombre"
  done
  correr_lotes "$d"
  for fallo in "${FALLOS[@]}"; do
    correr "$d" /dev/null "$TRABAJO/$d/fallo_$fallo" obj/tests/fallo_fpu "$fallo"
    comparar "$d: fault $fallo" "$TRABAJO/nativo/fallo_$fallo" "$TRABAJO/$d/fallo_$fallo"
  done
  if [ "$d" != software ]; then  # the suite runs it there
    if lanzar "$d" obj/tests/huella_ext80 </dev/null >"$TRABAJO/$d/huella.txt" 2>&1; then
      aprobar
    else
      cat "$TRABAJO/$d/huella.txt"
      suspender "$d: the extended arithmetic's digests"
    fi
    # The core's calls inside a hostile host (and, but on Windows and
    # WebAssembly, in eight threads): each target's own guard.
    modos=(solo)
    [ "$d" = windows ] || [ "$d" = wasm ] || modos+=(hilos)
    for modo in "${modos[@]}"; do
      if lanzar "$d" obj/tests/entorno_hostil "$modo" </dev/null >"$TRABAJO/$d/entorno_$modo.txt" 2>&1; then
        aprobar
      else
        tail -20 "$TRABAJO/$d/entorno_$modo.txt"
        suspender "$d: the core inside a hostile host ($modo)"
      fi
    done
  fi
  # The library's calls in a hostile host against the plain one, through
  # the shared library as a host loads it (the suite runs it for software).
  if [ "$d" = aarch64 ] || [ "$d" = windows ]; then
    anfitrion=obj/tests/vapor_anfitrion
    [ "$d" = windows ] && anfitrion=vapor_anfitrion  # beside vapor.dll
    if lanzar "$d" "$anfitrion" </dev/null >"$TRABAJO/$d/anfitrion.txt" 2>&1; then
      aprobar
      cat "$TRABAJO/$d/anfitrion.txt"
    else
      tail -20 "$TRABAJO/$d/anfitrion.txt"
      suspender "$d: the library inside a hostile host"
    fi
  fi
  tiempo "$d runs"
done

resumen plataformas
