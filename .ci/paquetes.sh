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
           share/doc/vaptab-liqvap/copyright share/doc/vaptab-liqvap/README.md.gz \
           share/doc/vaptab-liqvap/NEWS.md.gz share/doc/vaptab-liqvap/accuracy.md \
           share/doc/vaptab-liqvap/precision_vapor.png; do
    [ -f "$d/$f" ] || { echo "missing $f"; return 1; }
  done
  # The Debian changelog belongs to the Debian package alone.
  ! find "$d" -name 'changelog*' | grep . || { echo "a changelog outside a Debian package"; return 1; }
  zcat "$d/share/man/man1/vaptab.1.gz" | cmp - docs/vaptab.1
}
comprobar "cmake --install --prefix: programs, pages, documents, no Debian changelog" instalado
# The version is CMake's project version, and every text that names it
# follows: vaplote --version here, the pages' .TH in the suite, the
# changelog's top entry at cpack.
version=$(sed -n 's/^project(vaptab_liqvap VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
version_vaplote() { $sin/vaplote --version | head -1 | grep -qx "vaplote (vaptab-liqvap) $version"; }
comprobar "vaplote --version: $version" version_vaplote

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
           usr/share/doc/vaptab-liqvap/changelog.Debian.gz \
           usr/share/doc/vaptab-liqvap/README.md.gz usr/share/doc/vaptab-liqvap/NEWS.md.gz \
           usr/share/doc/vaptab-liqvap/accuracy.md; do
    [ -f "$desempaquetado/$f" ] || { echo "missing $f"; return 1; }
  done
  gzip -t "$desempaquetado"/usr/share/man/man1/*.gz "$desempaquetado"/usr/share/man/es/man1/*.gz
}
comprobar "the package holds programs, manual pages, copyright, changelog, README, NEWS, accuracy" contenido
# Each page names a document of the package by the path it has there.
citado() {
  local p ruta n=0
  for p in "$desempaquetado"/usr/share/man/man1/*.gz "$desempaquetado"/usr/share/man/es/man1/*.gz; do
    for ruta in $(zcat "$p" | sed 's/\\%//g; s/\\-/-/g' | grep -o '/usr/share/doc/[^ )]*[^ ).,;]'); do
      n=$((n + 1))
      [ -f "$desempaquetado$ruta" ] || { echo "$(basename "$p"): $ruta is not in the package"; return 1; }
    done
  done
  [ $n -gt 0 ] || { echo "no page names the accuracy report's path"; return 1; }
}
comprobar "the pages' /usr/share/doc paths are in the package" citado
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
           vaptab-es.txt liqvap-es.txt vaplote-es.txt LEEME.txt LICENSE.txt NEWS.txt \
           accuracy.txt precision_vapor.png precision_saturacion.png \
           respuestas-vaptab.txt respuestas-liqvap.txt consultas.csv; do
    [ -f "$carpeta/$f" ] || { echo "missing $f"; return 1; }
  done
  grep -q 'superheated water vapour' "$carpeta/vaptab.txt" &&
    grep -q "certutil -hashfile vaptab-liqvap-$version-win64.zip SHA256" "$carpeta/LEEME.txt"
}
comprobar "the zip holds programs, manual pages, LEEME, accuracy report and examples" contenido_zip
# LEEME reads the same in Notepad and with type at a console in any code
# page only as ASCII: printable bytes, CR LF line ends, no byte-order mark.
ascii() {
  LC_ALL=C grep -n -P '[^\x20-\x7e\r]' "$carpeta/LEEME.txt" && return 1
  [ "$(tr -cd '\n' <"$carpeta/LEEME.txt" | wc -c)" = "$(tr -cd '\r' <"$carpeta/LEEME.txt" | wc -c)" ]
}
comprobar "LEEME.txt: ASCII, byte by byte, with CR LF line ends" ascii
# Each .exe carries its version resource: product, version, licence, as
# Windows shows them (the strings of a version resource are UTF-16).
recurso() {
  local p
  for p in vaptab liqvap vaplote; do
    python3 - "$carpeta/$p.exe" "$version" "$p" <<'FIN' || { echo "$p.exe"; return 1; }
import sys
datos, version, programa = open(sys.argv[1], "rb").read(), sys.argv[2], sys.argv[3]
def valor(clave, texto):
    # A VALUE is its key, NUL, padding to 32 bits, then the text, NUL.
    clave = (clave + "\0").encode("utf-16-le")
    i = datos.find(clave)
    if i < 0:
        return False
    i += len(clave)
    i += i % 4
    return datos[i:i + 2 * len(texto) + 2] == (texto + "\0").encode("utf-16-le")
faltan = [c for c, t in (("ProductName", "vaptab-liqvap"), ("ProductVersion", version),
                         ("FileVersion", version), ("OriginalFilename", programa + ".exe"))
          if not valor(c, t)]
if faltan or "MIT License".encode("utf-16-le") not in datos:
    sys.exit(f"version resource: {faltan or 'no MIT License'}")
FIN
  done
}
comprobar "each .exe's version resource: vaptab-liqvap $version, MIT License" recurso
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
# The examples as LEEME runs them, at a console in the folder: each gives
# the native program's bytes on the same file.
ejemplos() {
  local orden
  for orden in "vaptab < respuestas-vaptab.txt" "liqvap < respuestas-liqvap.txt" \
               "vaplote consultas.csv"; do
    grep -qF "$orden >" "$carpeta/LEEME.txt" || { echo "LEEME does not say $orden"; return 1; }
    (cd "$carpeta" && wine cmd /c "$orden > resultado.txt") || { echo "$orden failed"; return 1; }
    (cd "$carpeta" && eval "\"\$raiz/\$sin/\"$orden") | cmp - "$carpeta/resultado.txt" ||
      { echo "$orden"; return 1; }
  done
}
comprobar "the zip's examples under wine, as LEEME says" ejemplos

resumen paquetes
