#!/bin/bash
# The shared library as a host sees it, and the installed library as a
# consumer builds against it:
#   vapor_biblioteca.sh LIBVAPOR.so VAPOR.h BUILD_DIR [ALLOWED]
# - its soname is the API's major version, and it needs no C++ runtime;
# - it exports exactly the functions that vapor.h declares, no other name
#   (libvapor.a too), and calls nothing that allocates, writes, signals or
#   ends the process;
# - `cmake --install` into a fresh prefix gives a header, libraries, a
#   pkg-config file and a CMake package that a small C program builds
#   against, shared and static, and runs.
# ALLOWED names a call that the check lets through: with the software
# extended type, its trap handler (abort), which no call can reach, as
# every call runs with that thread's traps cleared and the trap settings
# are the library's own hidden names.
set -euo pipefail
biblioteca=$1 cabecera=$2 construccion=$3 permitido=${4:-}
fuentes=$(cd "$(dirname "$0")" && pwd)
fallos=0
fallar() { echo "vapor_biblioteca: $*" >&2; fallos=$((fallos + 1)); }
for herramienta in readelf nm pkg-config cc; do
  if ! command -v $herramienta >/dev/null; then
    echo "vapor_biblioteca: $herramienta not found: skipped (apt-get install binutils pkgconf gcc)"
    exit 77
  fi
done

soname=$(readelf -d "$biblioteca" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = libvapor.so.1 ] || fallar "soname is '$soname', not libvapor.so.1"
necesita=$(readelf -d "$biblioteca" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
case "$necesita" in
  *libstdc++*|*libgcc_s*) fallar "needs the C++ runtime: $necesita" ;;
esac

# What it calls outside itself: nothing that allocates, writes, signals or
# ends the process (the C library's string functions are all it needs).
prohibidos=$(nm -D --undefined-only "$biblioteca" | awk '{sub(/@.*/, "", $2); print $2}' |
  grep -E '^(malloc|calloc|realloc|free|abort|exit|_exit|__assert_fail|write|read|signal|sigaction|raise|f?printf|puts|fwrite|_Zn[wa].*|_Zd[la].*|__cxa_(allocate|throw|guard).*|pthread_.*)$' | grep -vxF "${permitido:-.}" || true)
[ -z "$prohibidos" ] || fallar "calls what a library inside a host must not: $prohibidos"

# The names declared VAPOR_API in the header, and those the library exports.
declarados=$(grep -o 'VAPOR_API [^(]*(' "$cabecera" | grep -o 'vapor_[a-z_]*' | sort)
exportados=$(nm -D --defined-only "$biblioteca" | awk '$2 != "A" {sub(/@.*/, "", $3); print $3}' | sort)
if [ "$declarados" != "$exportados" ]; then
  fallar "exported names differ from vapor.h's:"
  diff <(echo "$declarados") <(echo "$exportados") >&2 || true
fi

prefijo=$(mktemp -d)
trap 'rm -rf "$prefijo"' EXIT
cmake --install "$construccion" --prefix "$prefijo" >/dev/null
pc=$(dirname "$(find "$prefijo" -name vapor.pc)")
for f in include/vapor.h share/man/man3/vapor.3.gz share/man/es/man3/vapor.3.gz; do
  [ -e "$prefijo/$f" ] || [ -e "$prefijo/${f%.gz}" ] || fallar "$f not installed"
done

# pkg-config, shared and static (the static one must run with no libvapor.so).
export PKG_CONFIG_PATH=$pc
cc -std=c99 -Wall -Wextra -Werror -pedantic "$fuentes/consumidor_vapor/consumidor.c" \
  $(pkg-config --cflags --libs vapor) -o "$prefijo/con_pkgconfig"
LD_LIBRARY_PATH=$(pkg-config --variable=libdir vapor) "$prefijo/con_pkgconfig" >/dev/null ||
  fallar "the consumer built with pkg-config does not give the state"
libdir=$(pkg-config --variable=libdir vapor)
cc -std=c99 "$fuentes/consumidor_vapor/consumidor.c" $(pkg-config --cflags vapor) \
  "$libdir/libvapor.a" $(pkg-config --static --libs-only-l vapor | sed 's/-lvapor//') \
  -o "$prefijo/con_archivo"
"$prefijo/con_archivo" >/dev/null || fallar "the consumer linked with libvapor.a fails"
# libvapor.a too names only the API: a program linking it meets none of
# the core's names.
globales=$(nm -g --defined-only "$libdir/libvapor.a" | awk 'NF == 3 {print $3}' | sort)
if [ "$declarados" != "$globales" ]; then
  fallar "libvapor.a's global names differ from vapor.h's:"
  diff <(echo "$declarados") <(echo "$globales") >&2 || true
fi
if readelf -d "$prefijo/con_archivo" | grep -q libvapor; then
  fallar "the static consumer needs libvapor.so"
fi

# find_package(vapor).
if cmake -S "$fuentes/consumidor_vapor" -B "$prefijo/cmake" -DCMAKE_PREFIX_PATH="$prefijo" \
     >"$prefijo/cmake.log" 2>&1 && cmake --build "$prefijo/cmake" >>"$prefijo/cmake.log" 2>&1; then
  LD_LIBRARY_PATH=$libdir "$prefijo/cmake/consumidor" >/dev/null ||
    fallar "the consumer built with find_package does not give the state"
  "$prefijo/cmake/consumidor_estatico" >/dev/null ||
    fallar "the static consumer built with find_package does not give the state"
else
  cat "$prefijo/cmake.log" >&2
  fallar "the consumer does not build with find_package(vapor)"
fi

[ $fallos -eq 0 ] || exit 1
echo "vapor_biblioteca: $soname, $(echo "$exportados" | wc -l) names exported, the installed library builds and runs"
