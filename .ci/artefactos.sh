#!/bin/bash
# The release: tools/publicar.sh run from two clones of this commit, at two
# paths, one after the other, the second with another time zone, umask,
# compiler flags and build type, at a path with blanks and letters beyond
# ASCII; their SHA256SUMS and release notes must be equal. Then each
# artefact of the first is used as a user would: the packages unpacked and
# run (the arm64 one under qemu), lintian on both, the Windows zip under
# wine, the web zip served to Chromium, the source tarball built and its
# test suite run at such a path too; every program's output is compared
# with the native build's by cmp. publicar.sh must refuse a commit whose
# changelog or news is not of its version, and say in one line what it
# needs where there is no git. Last, the accuracy figures of the report and
# the manual pages against the programs.
set -euo pipefail
source "$(dirname "$0")/comun.sh"
instalar git cmake make gcc g++ gzip zip unzip dpkg-dev lintian groff-base \
         g++-aarch64-linux-gnu binutils-aarch64-linux-gnu qemu-user \
         g++-mingw-w64-x86-64 wine wine64 emscripten chromium fonts-dejavu-core \
         python3-iapws libgtest-dev tmux valgrind python3 libreoffice-dev
command -v node >/dev/null || instalar nodejs
command -v npm >/dev/null || instalar npm

raiz=$PWD
trabajo=$(mktemp -d)
trap 'kill "${servidor:-}" 2>/dev/null || true; rm -rf "$trabajo"' EXIT
# Each check's output shown only when it fails.
comprobar() { comprobar_callado "$@"; }
paso() {  # a step that must succeed for the rest to mean anything
  "$@" >"$trabajo/paso" 2>&1 || { tail -40 "$trabajo/paso"; echo "FAILED: $*"; exit 1; }
}
cronometro() {  # name command...: a step, with the seconds it took
  local t=$SECONDS
  paso "${@:2}"
  echo "      $1: $((SECONDS - t)) s"
}

# --- Two clones, two paths, two runs.
uno=$trabajo/uno/vaptab-liqvap
otro="$trabajo/año 2026/otra copia/vaptab-liqvap"
git clone -q "$raiz" "$uno"
git clone -q "$raiz" "$otro"
export PUBLICAR_JOBS=$CI_JOBS
cronometro "first run" bash "$uno/tools/publicar.sh"
sleep 1
cronometro "second run" env TZ=Pacific/Auckland CXXFLAGS=-O0 CMAKE_BUILD_TYPE=Debug \
  bash -c "umask 077; exec bash '$otro/tools/publicar.sh'"
dist=$uno/dist
sed 's/^/      /' "$dist/SHA256SUMS"
ls -l "$dist" | awk 'NR > 1 {printf "      %8d  %s\n", $5, $9}'
iguales() {
  cmp "$dist/SHA256SUMS" "$otro/dist/SHA256SUMS" || {
    diff "$dist/SHA256SUMS" "$otro/dist/SHA256SUMS"
    return 1
  }
}
comprobar "two clones, one under \"año 2026/otra copia\", give the same SHA256SUMS" iguales
comprobar "and the same NOTAS.md" cmp "$dist/NOTAS.md" "$otro/dist/NOTAS.md"
comprobar "sha256sum -c SHA256SUMS" bash -c "cd '$dist' && sha256sum -c --quiet SHA256SUMS"
version=$(sed -n 's/^project(vaptab_liqvap VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# The version every artefact carries: the release's at its tag, else the
# commit's (cmake/version.cmake).
completa=$(cmake -DFUENTE="$uno" -P "$uno/cmake/version.cmake")
echo "      version $completa"
base=vaptab-liqvap-$completa
paquetes=(vaptab-liqvap)
[ -f vapor/CMakeLists.txt ] && paquetes+=(libvapor1 libvapor-dev)
[ -f vapor/CMakeLists.txt ] && [ -d python/vapor ] && paquetes+=(python3-vapor)
artefactos=("$base-win64.zip" "$base-web.zip" "$base.tar.gz")
for p in "${paquetes[@]}"; do
  artefactos+=("${p}_$completa-1_amd64.deb" "${p}_$completa-1_arm64.deb")
done
oxt=()
if [ -d calc ]; then
  oxt=("vapor-$completa-linux-x86_64.oxt" "vapor-$completa-linux-aarch64.oxt"
       "vapor-$completa-windows-x86_64.oxt")
  artefactos+=("${oxt[@]}")
fi
todos() {
  local f
  for f in "${artefactos[@]}" SHA256SUMS NOTAS.md; do
    [ -f "$dist/$f" ] || { echo "missing $f"; return 1; }
  done
  [ "$(ls "$dist" | wc -l)" -eq $((${#artefactos[@]} + 2)) ] || { ls "$dist"; return 1; }
}
comprobar "dist holds every artefact named for $completa, SHA256SUMS and NOTAS.md" todos
# The release notes: the version, the commit, NEWS.md's section, and each
# artefact with its size and the SHA-256 that SHA256SUMS gives.
notas() {
  local n=$dist/NOTAS.md f
  grep -qx "# vaptab-liqvap $completa" "$n" && grep -q "$(git -C "$uno" rev-parse HEAD)" "$n" &&
    grep -q "^## What is new in $version " "$n" || { echo "version, commit or news"; return 1; }
  # What the tests of the source need, said as it is.
  grep -q "GoogleTest (Debian's \`libgtest-dev\`" "$n" ||
    { echo "what the tests need"; return 1; }
  # Which extensions were run in LibreOffice, and which only checked.
  if [ ${#oxt[@]} -gt 0 ]; then
    grep -q 'Only the linux-x86_64 one was run in LibreOffice' "$n" &&
      grep -q 'run under qemu (aarch64) and wine (Windows)' "$n" || { echo "the .oxt files"; return 1; }
  fi
  for f in "${artefactos[@]}"; do
    grep -qF "| \`$f\` | $(stat -c %s "$dist/$f") bytes | \`$(grep "  $f\$" "$dist/SHA256SUMS" | cut -d' ' -f1)\` |" "$n" ||
      { echo "$f"; return 1; }
  done
}
comprobar "NOTAS.md: version, commit, news, each artefact's size and SHA-256" notas
[ "$fallidas" -eq 0 ] || { resumen artefactos; exit 1; }

# --- The reference: the native build's output on one fixture per program.
paso cmake -S . -B build-artefactos-nativo -DBUILD_TESTING=OFF
paso cmake --build build-artefactos-nativo -j "$CI_JOBS" --target vaptab liqvap
fixtures=(tests/fixtures/vaptab_ejemplos.in tests/fixtures/liqvap_ejemplos.in)
mismos_bytes() {  # a command running program $1, given its name
  local f programa
  for f in "${fixtures[@]}"; do
    programa=$(basename "$f" .in)
    programa=${programa%%_*}
    build-artefactos-nativo/$programa <"$f" >"$trabajo/nativo"
    "$@" "$programa" <"$f" >"$trabajo/obtenido" || { echo "$programa failed"; return 1; }
    cmp "$trabajo/nativo" "$trabajo/obtenido" || { echo "$programa: $f"; return 1; }
  done
}

# --- The Debian packages.
campos() {  # package, architecture
  [ "$(dpkg-deb -f "$1" Architecture)" = "$2" ] &&
    [ "$(dpkg-deb -f "$1" Depends)" = "libc6 (>= 2.34)" ] &&
    [ "$(dpkg-deb -f "$1" Version)" = "$completa-1" ]
}
# The declared glibc is the newest symbol version the programs use.
glibc() {  # unpacked package
  local v
  v=$(readelf -W --dyn-syms "$1"/usr/bin/* | grep -o 'GLIBC_[0-9.]*' | sort -Vu | tail -1)
  [ "$v" = GLIBC_2.34 ] || { echo "newest glibc symbol: $v"; return 1; }
}
# Every program with its page in both languages, and the licence.
paginas() {  # unpacked package
  local p n=0
  for p in "$1"/usr/bin/*; do
    p=$(basename "$p")
    n=$((n + 1))
    [ -f "$1/usr/share/man/man1/$p.1.gz" ] && [ -f "$1/usr/share/man/es/man1/$p.1.gz" ] ||
      { echo "$p lacks a manual page"; return 1; }
  done
  [ $n -gt 0 ] && grep -qx 'License: Expat' "$1/usr/share/doc/vaptab-liqvap/copyright"
}
documentos() {  # unpacked package
  local f
  for f in README.md.gz NEWS.md.gz accuracy.md precision_vapor.png precision_saturacion.png \
           changelog.Debian.gz; do
    [ -f "$1/usr/share/doc/vaptab-liqvap/$f" ] || { echo "missing $f"; return 1; }
  done
  zcat "$1/usr/share/doc/vaptab-liqvap/NEWS.md.gz" | grep -q "^## $version " &&
    zcat "$1/usr/share/doc/vaptab-liqvap/changelog.Debian.gz" | head -1 |
      grep -q "^vaptab-liqvap ($version-1) "
}
paginas_de_version() {  # unpacked package
  local p
  for p in "$1"/usr/share/man/man1/*.gz "$1"/usr/share/man/es/man1/*.gz; do
    zcat "$p" | grep '^\.TH ' | grep -q "\"$(basename "$p" .1.gz) $version\"" ||
      { echo "$p: $(zcat "$p" | grep '^\.TH ')"; return 1; }
  done
}
# lintian: no error, and no warning but the one of a package that was
# never uploaded to Debian.
sin_avisos() {  # lintian's exit status and output
  [ "$1" -eq 0 ] || { echo "lintian exited with $1"; return 1; }
  ! grep -E '^[EW]: ' "$2" | grep -v ' initial-upload-closes-no-bugs '
}
for arq in amd64 arm64; do
  deb=$dist/vaptab-liqvap_$completa-1_$arq.deb
  d=$trabajo/deb-$arq
  dpkg-deb -x "$deb" "$d"
  comprobar "$arq: Architecture $arq, Version $completa-1, Depends libc6 (>= 2.34)" campos "$deb" $arq
  comprobar "$arq: GLIBC_2.34 is the newest glibc symbol of the programs" glibc "$d"
  comprobar "$arq: every program with its pages in English and Spanish, Expat copyright" paginas "$d"
  comprobar "$arq: README, NEWS and the accuracy report in /usr/share/doc/vaptab-liqvap" documentos "$d"
  comprobar "$arq: the pages' .TH of $version" paginas_de_version "$d"
  for p in "${paquetes[@]}"; do
    deb=$dist/${p}_$completa-1_$arq.deb
    estado=0
    lintian "$deb" >"$trabajo/lintian-$p-$arq" 2>&1 || estado=$?
    echo "      lintian $(basename "$deb") (status $estado):"
    { grep -v 'running with root privileges' "$trabajo/lintian-$p-$arq" || true; } | sed 's/^/        /'
    comprobar "$arq: lintian $p, no error and no warning" sin_avisos $estado "$trabajo/lintian-$p-$arq"
  done
done
version_vaplote() { "$trabajo/deb-amd64/usr/bin/vaplote" --version | head -1 |
                      grep -qx "vaplote (vaptab-liqvap) $completa"; }
comprobar "amd64 package: vaplote --version gives $completa" version_vaplote
desde_amd64() { "$trabajo/deb-amd64/usr/bin/$1"; }
comprobar "amd64 package: the native bytes" mismos_bytes desde_amd64
desde_arm64() { qemu-aarch64 -L /usr/aarch64-linux-gnu "$trabajo/deb-arm64/usr/bin/$1"; }
comprobar "arm64 package under qemu: the native bytes" mismos_bytes desde_arm64

# --- The Windows zip, under wine.
unzip -q "$dist/$base-win64.zip" -d "$trabajo/win64"
w=$trabajo/win64/$base-win64
contenido_win() {
  local f p
  for f in LEEME.txt LICENSE.txt NEWS.txt accuracy.txt respuestas-vaptab.txt \
           respuestas-liqvap.txt consultas.csv; do
    [ -f "$w/$f" ] || { echo "missing $f"; return 1; }
  done
  for p in "$w"/*.exe; do
    p=$(basename "$p" .exe)
    [ -f "$w/$p.txt" ] && [ -f "$w/$p-es.txt" ] || { echo "$p lacks a manual"; return 1; }
  done
  grep -q 'MIT License' "$w/LICENSE.txt" && grep -q 'PRECISIÓN' "$w/vaptab-es.txt" &&
    grep -q "certutil -hashfile $base-win64.zip SHA256" "$w/LEEME.txt"
}
comprobar "win64: programs, manuals in both languages, LEEME, LICENSE, NEWS, accuracy, examples" contenido_win
# No time in a program's header, and no debugging sections.
sin_fecha() {
  local p cabecera
  for p in "$w"/*.exe "$w"/*.dll; do
    [ -e "$p" ] || continue
    cabecera=$(TZ=UTC x86_64-w64-mingw32-objdump -p -h "$p")
    grep -q '^Time/Date.*1970' <<<"$cabecera" ||
      { echo "$(basename "$p"): $(grep Time/Date <<<"$cabecera")"; return 1; }
    ! grep -q '\.debug_' <<<"$cabecera" || { echo "$(basename "$p") has debugging sections"; return 1; }
  done
}
comprobar "win64: no time stamp and no debugging sections in the programs and the DLL" sin_fecha
if [ -f vapor/CMakeLists.txt ]; then
  biblioteca_win() {
    local f
    for f in vapor.dll include/vapor.h lib/libvapor.dll.a lib/vapor.def \
             lib/python3/dist-packages/vapor/__init__.py; do
      [ -f "$w/$f" ] || { echo "missing $f"; return 1; }
    done
  }
  comprobar "win64: vapor.dll, vapor.h, libvapor.dll.a, vapor.def and the Python module" biblioteca_win
fi
export WINEDEBUG=-all WINEPREFIX=$trabajo/wine
unset DISPLAY
wineboot -i >/dev/null 2>&1 || true
desde_win() { wine "$w/$1.exe"; }
comprobar "win64 under wine: the native bytes" mismos_bytes desde_win

# --- The web zip, served by a plain static server, in Chromium: the page's
# own browser tests against this folder (the sessions through
# python3 -m http.server, the page's use, offline included, through the
# tests' server).
unzip -q "$dist/$base-web.zip" -d "$trabajo/web"
pagina=$trabajo/web/$base-web
licencia_web() {
  local f
  for f in LEEME.txt README.txt accuracy.txt precision_vapor.png; do
    [ -f "$pagina/$f" ] || { echo "missing $f"; return 1; }
  done
  grep -q 'MIT License' "$pagina/LICENSE.txt" &&
    tr -d '\r' <"$pagina/LEEME.txt" | grep -q '^ *python3 -m http.server$' &&
    tr -d '\r' <"$pagina/README.txt" | grep -q '^ *python3 -m http.server$'
}
comprobar "web: LICENSE.txt, LEEME.txt and README.txt with how to serve it, accuracy.txt" licencia_web
# Its texts read as the Windows zip's LEEME does, in Notepad and with type
# at a console in any code page: ASCII, no byte-order mark.
ascii_web() {
  ! LC_ALL=C grep -n -P '[^\x20-\x7e\r]' "$pagina/LEEME.txt" "$pagina/README.txt" "$w/LEEME.txt"
}
comprobar "web and win64: LEEME.txt and README.txt in ASCII" ascii_web
# Every version the page shows is the release's.
version_web() {
  local otras
  otras=$(cat "$pagina"/*.html "$pagina"/*.js | grep -o 'versión [0-9][0-9.]*[0-9]' |
            grep -vx "versión $version" || true)
  [ -z "$otras" ] || { echo "$otras"; return 1; }
}
comprobar "web: no version but $version on the page" version_web
puerto=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server -b 127.0.0.1 -d "$pagina" "$puerto" >/dev/null 2>&1 &
servidor=$!
paso npm ci --prefix web --no-audit --no-fund
en_chromium() {
  local i
  for i in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$puerto/')" 2>/dev/null && break
    sleep 0.1
  done
  env -u WEB_CAPTURA WEB_URL="http://127.0.0.1:$puerto/" WEB_CARPETA="$pagina" \
    node --test web/tests/pagina.test.js &&
    env -u WEB_CAPTURA -u WEB_URL WEB_CARPETA="$pagina" node --test web/tests/uso.test.js
}
comprobar "web zip served, its sessions and use in Chromium" en_chromium

# --- The spreadsheet extensions: each with the manifest, the add-in and
# its platform's own library, which answers, natively, under qemu and
# under wine, as the library should; only the x86-64 one can run in
# LibreOffice here (.ci/hoja.sh does).
if [ ${#oxt[@]} -gt 0 ]; then
  cp "$raiz/tests/consumidor_vapor/version.c" "$trabajo/consumidor.c"
  esperado="$completa 0 2879.072266"
  extension() {  # platform
    local o=$dist/vapor-$completa-$1.oxt d=$trabajo/oxt-$1 b salida
    rm -rf "$d" && mkdir -p "$d" && unzip -q "$o" -d "$d" || return 1
    [ -f "$d/META-INF/manifest.xml" ] && [ -f "$d/description.xml" ] ||
      { echo "no manifest or description"; return 1; }
    find "$d" -name '*.py' | grep -q . || { echo "no Python add-in"; return 1; }
    find "$d" -name '*.rdb' | grep -q . || { echo "no type library"; return 1; }
    case $1 in
      linux-x86_64)
        b=$(find "$d" -name 'libvapor.so*' -type f | head -1)
        readelf -h "$b" | grep -q 'Machine:.*X86-64' || { echo "$b is not x86-64"; return 1; }
        cc -o "$d/c" "$trabajo/consumidor.c" -I"$raiz/vapor" "$b" &&
          salida=$(LD_LIBRARY_PATH=$(dirname "$b") "$d/c") ;;
      linux-aarch64)
        b=$(find "$d" -name 'libvapor.so*' -type f | head -1)
        readelf -h "$b" | grep -q 'Machine:.*AArch64' || { echo "$b is not aarch64"; return 1; }
        aarch64-linux-gnu-gcc -o "$d/c" "$trabajo/consumidor.c" -I"$raiz/vapor" "$b" &&
          salida=$(qemu-aarch64 -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH="$(dirname "$b")" "$d/c") ;;
      windows-x86_64)
        b=$(find "$d" -iname 'vapor.dll' | head -1)
        x86_64-w64-mingw32-objdump -f "$b" | grep -q 'pei-x86-64' || { echo "$b is not x64"; return 1; }
        x86_64-w64-mingw32-gcc -o "$(dirname "$b")/c.exe" "$trabajo/consumidor.c" -I"$raiz/vapor" "$b" &&
          salida=$(wine "$(dirname "$b")/c.exe" | tr -d '\r') ;;
    esac
    [ "$salida" = "$esperado" ] || { echo "its library answered \"$salida\""; return 1; }
  }
  for p in linux-x86_64 linux-aarch64 windows-x86_64; do
    comprobar "$p.oxt: the contents the add-in's own check asks for" \
      /usr/bin/python3 tests/oxt_contenido.py "$dist/vapor-$completa-$p.oxt" $p
  done
  comprobar "linux-x86_64.oxt: manifest, add-in, type library, an x86-64 library that answers" \
    extension linux-x86_64
  comprobar "linux-aarch64.oxt: the same, its aarch64 library under qemu" extension linux-aarch64
  comprobar "windows-x86_64.oxt: the same, its DLL under wine" extension windows-x86_64
fi

# --- The source tarball, unpacked at a path with blanks and letters beyond
# ASCII, as a user's folder often is: it builds, its programs give the
# native bytes, and its whole test suite passes there, with no git.
mkdir -p "$trabajo/año 2026/las fuentes"
tar -xzf "$dist/$base.tar.gz" -C "$trabajo/año 2026/las fuentes"
fuente="$trabajo/año 2026/las fuentes/$base"
compila() {
  [ -f "$fuente/LICENSE" ] && [ ! -e "$fuente/.git" ] &&
    cmake -S "$fuente" -B "$fuente/build" -DCMAKE_CXX_FLAGS=-Werror >/dev/null &&
    cmake --build "$fuente/build" -j "$CI_JOBS" >/dev/null
}
comprobar "source tarball under \"año 2026/las fuentes\": LICENSE, no git, and it builds" compila
desde_fuente() { "$fuente/build/$1"; }
comprobar "source tarball's programs: the native bytes" mismos_bytes desde_fuente
# The tarball has no git: its version is the one stamped in it at export.
version_fuente() { "$fuente/build/vaplote" --version | head -1 | grep -qx "vaplote (vaptab-liqvap) $completa"; }
comprobar "source tarball: vaplote --version gives $completa, stamped at export" version_fuente
suite() { ctest --test-dir "$fuente/build" -j "$CI_JOBS" --output-on-failure; }
comprobar "source tarball under \"año 2026/las fuentes\": the test suite passes" suite
# Without git, publicar.sh says in one line what it needs, and fails.
sin_git() {
  local estado=0
  (cd "$fuente" && bash tools/publicar.sh) >"$trabajo/sin-git.out" 2>"$trabajo/sin-git.err" || estado=$?
  cat "$trabajo/sin-git.err"
  [ "$estado" -eq 1 ] && [ ! -s "$trabajo/sin-git.out" ] && [ "$(wc -l <"$trabajo/sin-git.err")" -eq 1 ] &&
    grep -q '^publicar: needs git and a clone' "$trabajo/sin-git.err" && [ ! -e "$fuente/dist" ]
}
comprobar "publicar.sh from the tarball: one line of what it needs, status 1" sin_git

# --- A commit whose changelog or news is not of its version is refused,
# before anything is built and with dist/ left as it was.
rechaza() {  # file to empty the version from, the message expected
  local c=$trabajo/rechazo estado=0
  rm -rf "$c"
  git clone -q "$uno" "$c"
  sed -i "s/${version//./\\.}/9.9/" "$c/$1"
  git -C "$c" -c user.name=ci -c user.email=ci@example.org commit -q -am "not $version"
  mkdir "$c/dist" && touch "$c/dist/anterior"
  (cd "$c" && bash tools/publicar.sh) >/dev/null 2>"$trabajo/rechazo.err" || estado=$?
  cat "$trabajo/rechazo.err"
  [ "$estado" -eq 1 ] && grep -q "$2" "$trabajo/rechazo.err" && [ -e "$c/dist/anterior" ]
}
comprobar "publicar.sh refuses a changelog whose top entry is not $version-1" \
  rechaza docs/changelog.Debian "top entry of docs/changelog.Debian is not version $version-1"
comprobar "publicar.sh refuses a NEWS.md without a section for $version" \
  rechaza NEWS.md "NEWS.md has no section"


# --- The accuracy figures of docs/accuracy.md and of the manual pages are
# the programs' today.
comprobar "accuracy figures match tools/precision.py" \
  /usr/bin/python3 tools/precision.py --build build-artefactos-nativo --check

resumen artefactos
