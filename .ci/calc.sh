#!/bin/bash
# VAPTAB and LIQVAP in LibreOffice Calc as a user has them: the .oxt built
# by the CMake tree, its contents listed and checked, then installed by a
# user (not root) into fresh profiles in a Spanish and an English
# interface, formulas typed as a user types them, every cell against
# vaplote's answer (tests/hoja_calc.py).
set -euo pipefail
source "$(dirname "$0")/comun.sh"
instalar cmake g++ python3 libreoffice-calc-nogui python3-uno libreoffice-dev \
  libreoffice-l10n-es g++-aarch64-linux-gnu g++-mingw-w64-x86-64
export CXXFLAGS="-Werror"
cmake -S . -B build-calc -DBUILD_TESTING=ON
cmake --build build-calc -j "$CI_JOBS" --target vaplote oxt_linux_x86_64
# The newest: the version in its name follows the commit.
oxt=$(ls -t build-calc/vapor-*-linux-x86_64.oxt | head -1)
comprobar "the .oxt's contents ($(basename "$oxt"))" \
  /usr/bin/python3 tests/oxt_contenido.py "$oxt" linux-x86_64

# The other platforms' extensions, from their cross builds: LibreOffice
# runs here on x86-64 only, so their contents are what is checked.
for destino in "aarch64-linux-gnu linux-aarch64" "x86_64-w64-mingw32 windows-x86_64"; do
  set -- $destino
  rm -f build-calc-"$1"/vapor-*.oxt
  comprobar_callado "the $2 .oxt built from its cross build" bash -c \
    "cmake -S . -B build-calc-$1 --toolchain cmake/$1.cmake && \
     cmake --build build-calc-$1 -j $CI_JOBS --target oxt_${2//-/_}"
  otro=$(ls build-calc-"$1"/vapor-*-"$2".oxt 2>/dev/null | head -1)
  comprobar "the $2 .oxt's contents (${otro##*/})" \
    /usr/bin/python3 tests/oxt_contenido.py "${otro:-none}" "$2"
done

# A user of its own, and a folder it can read and work in: CI's clone may
# sit where only root can, and LibreOffice's scripts change back to the
# folder they were started in.
usuario=vaporcalc
id -u "$usuario" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$usuario"
dir=$(mktemp -d /tmp/vapor-calc.XXXXXX)
trap 'rm -rf "$dir"' EXIT
cp "$oxt" build-calc/vaplote tests/hoja_calc.py "$dir/"
chown -R "$usuario:" "$dir"
comprobar "VAPTAB and LIQVAP in LibreOffice Calc, Spanish and English, against vaplote" \
  runuser -u "$usuario" -- env -i -C "$dir" PATH=/usr/bin:/bin HOME="$dir" TMPDIR="$dir" \
  /usr/bin/python3 "$dir/hoja_calc.py" "$dir/$(basename "$oxt")" "$dir/vaplote"
resumen calc
