#!/bin/bash
# What a user installs: a build with only a compiler and CMake, the Debian
# packages and the Windows zip. Each package is unpacked and its programs
# run from there on every session fixture, byte for byte; the library's
# packages are installed and used by a program and a Python script, as a
# user of them would. And the version every build carries.
set -euo pipefail
source "$(dirname "$0")/comun.sh"
instalar cmake g++ make gzip dpkg-dev lintian groff-base man-db git \
         g++-mingw-w64-x86-64 wine wine64 unzip pkgconf python3

export CXXFLAGS="-Werror"
raiz=$PWD
trabajo=$(mktemp -d)
# The library's packages, once installed here to be used, are removed.
instalados=()
trap 'rm -rf "$trabajo"; [ ${#instalados[@]} -eq 0 ] || dpkg --purge "${instalados[@]}" >/dev/null' EXIT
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
completa=$(cmake -DFUENTE="$raiz" -P cmake/version.cmake)
echo "      version $completa"
version_vaplote() { $sin/vaplote --version | head -1 | grep -qx "vaplote (vaptab-liqvap) $completa"; }
comprobar "vaplote --version: $completa" version_vaplote

# --- The version of a commit: at the tag the release's, before it and
# after it the commit's, in that order for dpkg; in a clone and in the
# tarball that git exports of it, the same.
historia() {
  local c=$trabajo/historia v antes en despues tarball
  rm -rf "$c"
  git clone -q "$raiz" "$c"
  git -C "$c" tag -d "v$version" >/dev/null 2>&1 || true
  git -C "$c" -c user.name=ci -c user.email=ci@example.org commit -q --allow-empty -m antes
  v() { cmake -DFUENTE="$c" -P "$c/cmake/version.cmake"; }
  antes=$(v)
  git -C "$c" -c user.name=ci -c user.email=ci@example.org tag -a "v$version" -m "$version"
  en=$(v)
  git -C "$c" -c user.name=ci -c user.email=ci@example.org commit -q --allow-empty -m despues
  despues=$(v)
  mkdir "$c/tar"
  git -C "$c" archive --prefix=fuente/ HEAD | tar -x -C "$c/tar"
  # Unpacked inside the clone, whose commits are not its own.
  tarball=$(cmake -DFUENTE="$c/tar/fuente" -P "$c/tar/fuente/cmake/version.cmake")
  echo "before the tag $antes, at it $en, after it $despues, its tarball $tarball"
  [[ $antes =~ ^$version~git[0-9]{8}\.[0-9a-f]{7}$ ]] && [ "$en" = "$version" ] &&
    [[ $despues =~ ^$version\+git[0-9]{8}\.[0-9a-f]{7}$ ]] && [ "$tarball" = "$despues" ] &&
    [ "${despues##*.}" = "$(git -C "$c" rev-parse HEAD | cut -c1-7)" ] || return 1
  # dpkg's order, with the Debian revision and against the releases around.
  local anterior siguiente
  anterior=$(awk -F. '{printf "%d.%d", $1, $2 - 1}' <<<"$version")
  siguiente=$(awk -F. '{printf "%d.%d", $1, $2 + 1}' <<<"$version")
  dpkg --compare-versions "$anterior-1" lt "$antes-1" &&
    dpkg --compare-versions "$antes-1" lt "$en-1" &&
    dpkg --compare-versions "$en-1" lt "$despues-1" &&
    dpkg --compare-versions "$despues-1" lt "$siguiente~git20000101.0000000-1"
}
comprobar "version: $version~gitDATE.HASH before the tag, $version at it, +git after; dpkg orders them" historia

# --- The Debian packages: the programs', and the library's where it is
# built, each made by cpack from the one install tree under /usr.
deb=build-paquetes
paso cmake -S . -B $deb -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr
paso cmake --build $deb -j "$CI_JOBS"
rm -f $deb/*.deb
for p in $(cat $deb/paquetes-debian.txt); do
  paso cpack --config $deb/CPackConfig.cmake -G DEB -D PAQUETE="$p"
done
paquete=$(ls $deb/vaptab-liqvap_*.deb)
# lintian on each: no error, and no warning but the one of a package never
# uploaded to Debian.
lint() {  # package
  local estado=0
  lintian "$1" >"$trabajo/lintian" 2>&1 || estado=$?
  [ "$estado" -eq 0 ] || { echo "lintian exited with $estado"; return 1; }
  ! grep -E '^[EW]: ' "$trabajo/lintian" | grep -v ' initial-upload-closes-no-bugs '
}
for p in $deb/*.deb; do
  echo "      $(basename "$p")"
  dpkg-deb -f "$p" Package Version Architecture Depends Section | sed 's/^/        /'
  comprobar "lintian $(dpkg-deb -f "$p" Package): no error, no warning" lint "$p"
  { grep -v 'running with root privileges' "$trabajo/lintian" || true; } | sed 's/^/        /'
done
version_paquetes() {
  local p
  for p in $deb/*.deb; do
    [ "$(dpkg-deb -f "$p" Version)" = "$completa-1" ] || { echo "$p"; return 1; }
  done
}
comprobar "every package's version is $completa-1" version_paquetes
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
  local p ruta n
  for p in "$desempaquetado"/usr/share/man/man1/*.gz "$desempaquetado"/usr/share/man/es/man1/*.gz; do
    n=0
    for ruta in $(zcat "$p" | sed 's/\\%//g; s/\\-/-/g' | grep -o '/usr/share/doc/[^ )]*[^ ).,;]'); do
      n=$((n + 1))
      [ -f "$desempaquetado$ruta" ] || { echo "$(basename "$p"): $ruta is not in the package"; return 1; }
    done
    [ $n -gt 0 ] || { echo "$p does not name the accuracy report's path"; return 1; }
  done
}
comprobar "each page names the accuracy report's path, and its /usr/share/doc paths are in the package" citado
# The README installed links only to what is installed beside it.
enlaces() {
  local d=$desempaquetado/usr/share/doc/vaptab-liqvap destino n=0
  for destino in $(zcat "$d/README.md.gz" | grep -o '\](\([^)]*\))' | sed 's/^](//; s/)$//; s/#.*//'); do
    n=$((n + 1))
    case $destino in ''|http://*|https://*) continue ;; esac
    [ -f "$d/$destino" ] || { echo "README.md links to $destino, not installed"; return 1; }
  done
  [ $n -gt 0 ]
}
comprobar "the README in /usr/share/doc/vaptab-liqvap links only to files installed beside it" enlaces
desde_deb() { "$desempaquetado/usr/bin/$1"; }
comprobar "$fixtures sessions with the package's programs" sesiones desde_deb

# --- The library's packages, where the library is built: laid out as
# Debian lays out a library, installed on this machine, and used as a user
# would, by a C program through pkg-config, statically too, by CMake's
# find_package and from Python.
# A program of the library's user: a lookup and its text, and the version.
cp "$raiz/tests/consumidor_vapor/version.c" "$trabajo/consumidor.c"
# What it must write: vaptab's enthalpy at 20000 Pa and 200 degrees C.
consumidor_esperado="$completa 0 2879.072266"
if grep -qx libvapor1 $deb/paquetes-debian.txt; then
  multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
  for p in libvapor1 libvapor-dev python3-vapor; do
    dpkg-deb -x $deb/${p}_*.deb "$trabajo/$p"
  done
  disposicion() {
    local l=$trabajo/libvapor1/usr/lib/$multiarch d=$trabajo/libvapor-dev/usr f
    [ -L "$l/libvapor.so.1" ] && [ -f "$(readlink -f "$l/libvapor.so.1")" ] ||
      { echo "no libvapor.so.1 link to the library in $l"; return 1; }
    readelf -d "$l/libvapor.so.1" | grep -q 'SONAME.*\[libvapor\.so\.1\]' || { echo "soname"; return 1; }
    for f in include/vapor.h lib/$multiarch/libvapor.a lib/$multiarch/pkgconfig/vapor.pc \
             share/man/man3/vapor.3.gz share/man/es/man3/vapor.3.gz; do
      [ -f "$d/$f" ] || { echo "libvapor-dev lacks /usr/$f"; return 1; }
    done
    [ "$(readlink "$d/lib/$multiarch/libvapor.so")" = libvapor.so.1 ] || { echo "libvapor.so"; return 1; }
    ls "$d/lib/$multiarch/cmake/vapor/"*onfig.cmake >/dev/null || return 1
    [ -f "$trabajo/python3-vapor/usr/lib/python3/dist-packages/vapor/__init__.py" ] || return 1
    ! find "$trabajo/libvapor1" "$trabajo/libvapor-dev" "$trabajo/python3-vapor" -name '__pycache__' | grep .
  }
  comprobar "libvapor1: the library and its soname link; libvapor-dev: header, .so, .a, vapor.pc, CMake, vapor(3) en/es; python3-vapor" disposicion
  # The shared library's control files: every exported symbol in symbols.
  control_biblioteca() {
    local c=$trabajo/control-libvapor1 exportados listados
    dpkg-deb -e $deb/libvapor1_*.deb "$c"
    grep -qx "libvapor 1 libvapor1 (>= $completa)" "$c/shlibs" || { cat "$c/shlibs"; return 1; }
    grep -qx 'activate-noawait ldconfig' "$c/triggers" || return 1
    exportados=$(readelf -W --dyn-syms "$trabajo/libvapor1/usr/lib/$multiarch/libvapor.so.1" |
                   awk '$7 != "UND" && ($5 == "GLOBAL" || $5 == "WEAK") && ($4 == "FUNC" || $4 == "OBJECT") {print $8}' |
                   sed 's/@@.*//' | sort)
    listados=$(sed -n 's/^ \([^@]*\)@[^ ]* .*/\1/p' "$c/symbols" | sort)
    [ -n "$exportados" ] && [ "$exportados" = "$listados" ] || { diff <(echo "$exportados") <(echo "$listados"); return 1; }
  }
  comprobar "libvapor1: shlibs, an ldconfig trigger, and symbols listing every export" control_biblioteca
  instalar_biblioteca() {
    dpkg -i $deb/libvapor1_*.deb $deb/libvapor-dev_*.deb $deb/python3-vapor_*.deb >"$trabajo/dpkg" 2>&1 ||
      { cat "$trabajo/dpkg"; return 1; }
  }
  if comprobar_callado "dpkg -i libvapor1 libvapor-dev python3-vapor" instalar_biblioteca; then
    instalados=(python3-vapor libvapor-dev libvapor1)
  fi
  con_pkg_config() {
    # shellcheck disable=SC2046
    cc -Wall -Werror -o "$trabajo/consumidor" "$trabajo/consumidor.c" $(pkg-config --cflags --libs vapor) &&
      [ "$("$trabajo/consumidor")" = "$consumidor_esperado" ] &&
      ldd "$trabajo/consumidor" | grep -Eq "libvapor.so.1 => (/usr)?/lib/$multiarch/libvapor.so.1"
  }
  comprobar "a C program built with pkg-config vapor: $consumidor_esperado" con_pkg_config
  estatico() {
    cc -Wall -Werror -o "$trabajo/consumidor-estatico" "$trabajo/consumidor.c" $(pkg-config --cflags vapor) \
       "$(pkg-config --variable=libdir vapor)/libvapor.a" $(pkg-config --static --libs-only-l vapor | sed 's/-lvapor//') &&
      [ "$("$trabajo/consumidor-estatico")" = "$consumidor_esperado" ] &&
      ! ldd "$trabajo/consumidor-estatico" | grep -q libvapor
  }
  comprobar "the same with libvapor.a" estatico
  con_cmake() {
    local c=$trabajo/cmake-consumidor
    mkdir -p "$c"
    cp "$trabajo/consumidor.c" "$c/"
    cat >"$c/CMakeLists.txt" <<'FIN'
cmake_minimum_required(VERSION 3.16)
project(consumidor C)
find_package(vapor REQUIRED)
add_executable(consumidor consumidor.c)
target_link_libraries(consumidor PRIVATE vapor::vapor)
FIN
    cmake -S "$c" -B "$c/b" >/dev/null && cmake --build "$c/b" >/dev/null &&
      [ "$("$c/b/consumidor")" = "$consumidor_esperado" ]
  }
  comprobar "a CMake project with find_package(vapor): $consumidor_esperado" con_cmake
  en_python() {
    local salida
    salida=$(cd "$trabajo" && /usr/bin/python3 -c \
      'import vapor; print(vapor.__file__, vapor.VERSION, vapor.vaptab(20000, "T", 200).texto("h"))') &&
      [ "$salida" = "/usr/lib/python3/dist-packages/vapor/__init__.py $completa 2879.072266" ] ||
      { echo "$salida"; return 1; }
  }
  comprobar "python3: import vapor from /usr/lib/python3/dist-packages, $completa, h 2879.072266" en_python
  paginas_vapor() { man -w 3 vapor | grep -qx /usr/share/man/man3/vapor.3.gz && man -L es -w 3 vapor | grep -q /es/; }
  comprobar "man 3 vapor, in English and Spanish" paginas_vapor
fi

# --- The Windows zip, from the mingw-w64 build, run under wine.
win=build-paquetes-windows
paso cmake -S . -B $win --toolchain cmake/x86_64-w64-mingw32.cmake
paso cmake --build $win -j "$CI_JOBS"
paso cpack --config $win/CPackConfig.cmake -G ZIP
zip=$win/vaptab-liqvap-$completa-win64.zip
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
    grep -q "certutil -hashfile vaptab-liqvap-$completa-win64.zip SHA256" "$carpeta/LEEME.txt"
}
comprobar "the zip holds programs, manual pages, LEEME, accuracy report and examples" contenido_zip
# LEEME reads the same in Notepad and with type at a console in any code
# page only as ASCII: printable bytes, CR LF line ends, no byte-order mark.
ascii() {
  LC_ALL=C grep -n -P '[^\x20-\x7e\r]' "$carpeta/LEEME.txt" && return 1
  [ "$(tr -cd '\n' <"$carpeta/LEEME.txt" | wc -c)" = "$(tr -cd '\r' <"$carpeta/LEEME.txt" | wc -c)" ]
}
comprobar "LEEME.txt: ASCII, byte by byte, with CR LF line ends" ascii
# The web zip's texts are made by the same rule from docs/pagina/, and must
# read the same way.
ascii_web() {
  local t
  for t in docs/pagina/LEEME.txt docs/pagina/README.txt; do
    cmake -DMODO=windows -DENTRADA="$t" -DSALIDA="$trabajo/web.txt" -DVERSION="$completa" \
          -P cmake/documento.cmake || return 1
    ! LC_ALL=C grep -n -P '[^\x20-\x7e\r]' "$trabajo/web.txt" || { echo "$t"; return 1; }
  done
}
comprobar "the web zip's LEEME.txt and README.txt: ASCII, as the Windows one" ascii_web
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
# Each .exe runs alone: it may import only what every Windows has
# (vaplote's wide command line comes from shell32's CommandLineToArgvW).
solo_sistema() {
  local f dll
  for f in "$carpeta"/*.exe; do
    for dll in $(x86_64-w64-mingw32-objdump -p "$f" | awk '/DLL Name:/ {print $3}'); do
      case ${dll,,} in
        kernel32.dll|msvcrt.dll|ucrtbase.dll|shell32.dll|api-ms-win-*) ;;
        *) echo "$(basename "$f") needs $dll"; return 1 ;;
      esac
    done
  done
}
comprobar "the .exe files need no other DLL" solo_sistema
# The library as a DLL, where it is built: with its header, MinGW's import
# library, a module definition of exactly its exports for MSVC's lib, the
# Python module, and LEEME's lines on calling it; it needs no DLL but
# Windows' own, and a program built with MinGW against the zip's header
# and import library runs under wine with it and answers as the native one.
if [ -f vapor/CMakeLists.txt ]; then
  biblioteca_zip() {
    local f
    for f in vapor.dll vapor.h libvapor.dll.a vapor.def __init__.py; do
      [ -n "$(find "$carpeta" -name "$f")" ] || { echo "missing $f"; return 1; }
    done
    [ -f "$carpeta/vapor.dll" ] || { echo "vapor.dll is not beside the programs"; return 1; }
    grep -q 'Declare PtrSafe' "$carpeta/LEEME.txt" && grep -q 'ctypes.CDLL' "$carpeta/LEEME.txt" &&
      grep -q 'lib /def:' "$carpeta/LEEME.txt"
  }
  comprobar "the zip holds vapor.dll, vapor.h, libvapor.dll.a, vapor.def, the Python module; LEEME on calling it" biblioteca_zip
  definicion() {
    local exportados definidos
    exportados=$(x86_64-w64-mingw32-objdump -p "$carpeta/vapor.dll" |
                   awk '/^\[Ordinal\/Name Pointer\] Table/ {t = 1; next} t && /^\t\[/ {print $NF} t && /^$/ {t = 0}' | sort)
    definidos=$(tr -d '\r' <"$(find "$carpeta" -name vapor.def)" |
                  awk '/^EXPORTS/ {t = 1; next} t && NF {print $1}' | sort)
    [ -n "$exportados" ] && [ "$exportados" = "$definidos" ] ||
      { diff <(echo "$exportados") <(echo "$definidos"); return 1; }
  }
  comprobar "vapor.def names exactly vapor.dll's exports" definicion
  dll_sola() {
    local dll
    for dll in $(x86_64-w64-mingw32-objdump -p "$carpeta/vapor.dll" | awk '/DLL Name:/ {print $3}'); do
      case ${dll,,} in
        kernel32.dll|msvcrt.dll|ucrtbase.dll|shell32.dll|api-ms-win-*) ;;
        *) echo "vapor.dll needs $dll"; return 1 ;;
      esac
    done
  }
  comprobar "vapor.dll needs no DLL but Windows' own" dll_sola
  # There is no Windows Python here: the module's own search is run on
  # Linux as if on Windows, with this machine's library in the place and
  # under the name of the zip's vapor.dll.
  python_zip() {
    local z=$trabajo/zip-python
    rm -rf "$z" && cp -R "$carpeta" "$z" && cp "$sin/obj/vapor/libvapor.so.1" "$z/vapor.dll" &&
      (cd "$trabajo" && PYTHONPATH="$z/lib/python3/dist-packages" /usr/bin/python3 -c '
import sys
sys.platform = "win32"
import vapor, vapor._biblioteca as b
print(vapor.vaptab(20000, "T", 200).texto("h"), b.L._name)') >"$trabajo/python-zip" &&
      [ "$(cat "$trabajo/python-zip")" = "2879.072266 $z/./vapor.dll" ] || { cat "$trabajo/python-zip"; return 1; }
  }
  comprobar "the zip's Python module finds the zip's vapor.dll by itself (its search as on Windows)" python_zip
fi
export WINEDEBUG=-all WINEPREFIX=$raiz/$win/wine
unset DISPLAY
wineboot -i >/dev/null 2>&1 || true
desde_zip() { wine "$carpeta/$1.exe"; }
comprobar "$fixtures sessions with the zip's programs (wine)" sesiones desde_zip
if [ -f vapor/CMakeLists.txt ]; then
  consumidor_windows() {
    local h a
    h=$(dirname "$(find "$carpeta" -name vapor.h)")
    a=$(find "$carpeta" -name libvapor.dll.a)
    x86_64-w64-mingw32-gcc -Wall -Werror -o "$carpeta/consumidor.exe" "$trabajo/consumidor.c" -I"$h" "$a" &&
      [ "$(wine "$carpeta/consumidor.exe" | tr -d '\r')" = "$consumidor_esperado" ]
  }
  comprobar "a MinGW program against the zip's vapor.h and libvapor.dll.a, under wine: $consumidor_esperado" \
    consumidor_windows
  rm -f "$carpeta/consumidor.exe"
fi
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
