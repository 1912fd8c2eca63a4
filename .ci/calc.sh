#!/bin/bash
# VAPTAB and LIQVAP in LibreOffice Calc as a user has them: the .oxt built
# by the CMake tree, its contents listed and checked, then installed by a
# user (not root) into fresh profiles in a Spanish and an English
# interface, formulas typed as a user types them, every cell against
# vaplote's answer (tests/hoja_calc.py).
set -euo pipefail
source "$(dirname "$0")/comun.sh"
instalar cmake g++ python3 libreoffice-calc-nogui python3-uno libreoffice-dev \
  libreoffice-l10n-es
export CXXFLAGS="-Werror"
cmake -S . -B build-calc -DBUILD_TESTING=ON
cmake --build build-calc -j "$CI_JOBS" --target vaplote oxt_linux_x86_64
# The newest: the version in its name follows the commit.
oxt=$(ls -t build-calc/vapor-*-linux-x86_64.oxt | head -1)
comprobar "the .oxt's contents ($(basename "$oxt"))" \
  /usr/bin/python3 tests/oxt_contenido.py "$oxt" linux-x86_64

# A user of its own, and a folder it can read: CI's clone may sit where
# only root can.
usuario=vaporcalc
id -u "$usuario" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$usuario"
dir=$(mktemp -d /tmp/vapor-calc.XXXXXX)
trap 'rm -rf "$dir"' EXIT
cp "$oxt" build-calc/vaplote tests/hoja_calc.py "$dir/"
chown -R "$usuario:" "$dir"
comprobar "VAPTAB and LIQVAP in LibreOffice Calc, Spanish and English, against vaplote" \
  runuser -u "$usuario" -- env -i PATH=/usr/bin:/bin HOME="$dir" TMPDIR="$dir" \
  /usr/bin/python3 "$dir/hoja_calc.py" "$dir/$(basename "$oxt")" "$dir/vaplote"
resumen calc
