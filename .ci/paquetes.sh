#!/bin/bash
# What a user installs: a build with only a compiler and CMake, the Debian
# package and the Windows zip. Each package is unpacked and its programs
# run from there on every session fixture, byte for byte.
set -euo pipefail
source "$(dirname "$0")/comun.sh"
instalar cmake g++ make gzip dpkg-dev lintian groff-base man-db \
         g++-mingw-w64-x86-64 wine wine64 unzip

export CXXFLAGS="-Werror"
raiz=$PWD
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
# Each check's output shown only when it fails.
comprobar() { comprobar_callado "$@"; }

# A build step: its output only when it fails, which stops the run.
paso() {
  "$@" >"$trabajo/paso" 2>&1 || { cat "$trabajo/paso"; echo "FAILED: $*"; exit 1; }
}

# Every session fixture through a program: PROGRAMA_NAME.in typed, the
# bytes written compared with PROGRAMA_NAME.out. $1 runs a program, given
# its name, with standard input and output already redirected.
fixtures=$(ls tests/fixtures/*.in tests/fixtures/vaplote/*.csv | wc -l)
sesiones() {
  local correr=$1 f nombre programa
  for f in "$raiz"/tests/fixtures/*.in; do
    nombre=$(basename "$f" .in)
    programa=${nombre%%_*}
    "$correr" "$programa" <"$f" >"$trabajo/$nombre.obtenido" || return 1
    cmp "$trabajo/$nombre.obtenido" "${f%.in}.out" || { echo "$nombre"; return 1; }
  done
  # vaplote's CSV fixtures: its output (a bad row's status is 1, by design).
  for f in "$raiz"/tests/fixtures/vaplote/*.csv; do
    nombre=vaplote_$(basename "$f" .csv)
    "$correr" vaplote <"$f" >"$trabajo/$nombre.obtenido" 2>/dev/null
    cmp "$trabajo/$nombre.obtenido" "${f%.csv}.out" || { echo "$nombre"; return 1; }
  done
}

# --- Without GoogleTest: the programs build and answer; the test run fails
# and says how to get the tests.
sin=build-paquetes-sin
paso cmake -S . -B $sin -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
paso cmake --build $sin -j "$CI_JOBS"
responde() { printf '6000 1 100 n\n' | $sin/vaptab | grep -a -q 'h= 2688.050049_'; }
comprobar "without GoogleTest: vaptab answers" responde
sin_pruebas() {
  ! ctest --test-dir $sin --output-on-failure >"$trabajo/ctest" 2>&1 &&
    grep -q 'apt-get install libgtest-dev' "$trabajo/ctest"
}
comprobar "without GoogleTest: ctest fails with the hint" sin_pruebas

# --- The manual pages, English and Spanish: no warning from man.
sin_avisos() {
  local avisos
  avisos=$(MANROFFSEQ='' man --warnings -E UTF-8 -l "$1" 2>&1 >/dev/null)
  [ -z "$avisos" ] || { echo "$avisos"; return 1; }
}
for m in docs/*.1 docs/es/*.1; do
  comprobar "man --warnings $m" sin_avisos $m
done

# --- cmake --install under any prefix.
instalado() {
  local d=$trabajo/prefijo f
  cmake --install $sin --prefix "$d" >/dev/null
  for f in bin/vaptab bin/liqvap bin/vaplote share/man/man1/vaptab.1.gz share/man/man1/liqvap.1.gz \
           share/man/es/man1/vaptab.1.gz share/man/es/man1/liqvap.1.gz \
           share/man/man1/vaplote.1.gz share/man/es/man1/vaplote.1.gz \
           share/doc/vaptab-liqvap/copyright; do
    [ -f "$d/$f" ] || { echo "missing $f"; return 1; }
  done
  zcat "$d/share/man/man1/vaptab.1.gz" | cmp - docs/vaptab.1
}
comprobar "cmake --install --prefix" instalado

# --- The Debian package.
deb=build-paquetes
paso cmake -S . -B $deb -DBUILD_TESTING=OFF
paso cmake --build $deb -j "$CI_JOBS"
paso cpack --config $deb/CPackConfig.cmake -G DEB
paquete=$(ls $deb/vaptab-liqvap_*.deb)
echo "      $paquete"
dpkg-deb -f "$paquete" | sed 's/^/      /'
lint() { lintian --fail-on error "$paquete" >"$trabajo/lintian" 2>&1; }
comprobar "lintian: no errors" lint
sed 's/^/      /' "$trabajo/lintian"
depende_de_libc() {
  dpkg-deb -f "$paquete" Depends | grep -Ex 'libc6( \(>= [0-9.]+\))?'
}
comprobar "the package depends on libc6 only" depende_de_libc
desempaquetado=$trabajo/deb
dpkg-deb -x "$paquete" "$desempaquetado"
contenido() {
  local f
  for f in usr/bin/vaptab usr/bin/liqvap usr/bin/vaplote usr/share/man/man1/vaptab.1.gz \
           usr/share/man/man1/liqvap.1.gz usr/share/man/es/man1/vaptab.1.gz \
           usr/share/man/es/man1/liqvap.1.gz usr/share/man/man1/vaplote.1.gz \
           usr/share/man/es/man1/vaplote.1.gz usr/share/doc/vaptab-liqvap/copyright \
           usr/share/doc/vaptab-liqvap/changelog.Debian.gz; do
    [ -f "$desempaquetado/$f" ] || { echo "missing $f"; return 1; }
  done
  gzip -t "$desempaquetado"/usr/share/man/man1/*.gz "$desempaquetado"/usr/share/man/es/man1/*.gz
}
comprobar "the package holds programs, manual pages and copyright" contenido
desde_deb() { "$desempaquetado/usr/bin/$1"; }
comprobar "$fixtures sessions with the package's programs" sesiones desde_deb

# --- The Windows zip, from the mingw-w64 build, run under wine.
win=build-paquetes-windows
paso cmake -S . -B $win --toolchain cmake/x86_64-w64-mingw32.cmake
paso cmake --build $win -j "$CI_JOBS"
paso cpack --config $win/CPackConfig.cmake -G ZIP
zip=$(ls $win/vaptab-liqvap-*-win64.zip)
echo "      $zip"
unzip -l "$zip" | sed 's/^/      /'
unzip -q "$zip" -d "$trabajo/zip"
carpeta=$(ls -d "$trabajo"/zip/*/)
contenido_zip() {
  local f
  for f in vaptab.exe liqvap.exe vaplote.exe vaptab.txt liqvap.txt vaplote.txt \
           vaptab-es.txt liqvap-es.txt vaplote-es.txt LEEME.txt LICENSE.txt; do
    [ -f "$carpeta/$f" ] || { echo "missing $f"; return 1; }
  done
  grep -q 'superheated water vapour' "$carpeta/vaptab.txt"
}
comprobar "the zip holds programs, manual pages and LEEME" contenido_zip
# Each .exe runs alone: it may import only what every Windows has.
solo_sistema() {
  local f dll
  for f in "$carpeta"/*.exe; do
    for dll in $(x86_64-w64-mingw32-objdump -p "$f" | awk '/DLL Name:/ {print $3}'); do
      case ${dll,,} in
        kernel32.dll|msvcrt.dll|ucrtbase.dll|api-ms-win-*) ;;
        *) echo "$(basename "$f") needs $dll"; return 1 ;;
      esac
    done
  done
}
comprobar "the .exe files need no other DLL" solo_sistema
export WINEDEBUG=-all WINEPREFIX=$raiz/$win/wine
unset DISPLAY
wineboot -i >/dev/null 2>&1 || true
desde_zip() { wine "$carpeta/$1.exe"; }
comprobar "$fixtures sessions with the zip's programs (wine)" sesiones desde_zip

resumen paquetes
