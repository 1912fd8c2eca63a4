#!/bin/bash
# The standard streams of a build that runs under another host (node,
# wine), seen from outside: megabytes of output through a reader that
# starts late, input that arrives late, and a failing stream reported with
# status 1 and one line on standard error, never passed off as a normal end.
#   flujos.sh vaptab|liqvap|vaplote NATIVE_PROGRAM PROGRAM [ARGUMENT]...
# PROGRAM and its arguments, as words, run the build under test (node
# build-wasm/vaptab.js); the native x86-64 program gives the bytes it must
# write. Any path may hold blanks and any letter.
set -u
nombre=$1
nativo=$2
shift 2
programa=("$@")
fixtures=$(dirname "$0")/fixtures
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
source "$(dirname "$0")/apoyo/contador.sh"

# A lookup that answers every prompt, repeated for some 10 MB of output
# (vaplote: one CSV row, some 3 MB).
ejemplos_in=$fixtures/${nombre}_ejemplos.in
ejemplos_out=$fixtures/${nombre}_ejemplos.out
case $nombre in
  vaptab) consulta="20000 1 200 s" ;;
  liqvap) consulta="1 4.5 s" ;;
  vaplote)
    consulta="vaptab,20000,T,200"
    ejemplos_in=$fixtures/vaplote/filas.csv
    ejemplos_out=$fixtures/vaplote/filas.out ;;
esac
for _ in $(seq 16000); do echo "$consulta"; done >"$dir/grande.in"
[ "$nombre" = vaplote ] || echo n >>"$dir/grande.in"
"$nativo" <"$dir/grande.in" >"$dir/grande.out"

correr() { "${programa[@]}"; }

estado_y_linea() {  # expected status, expected start of standard error
  [ "$(cat "$dir/estado")" = "$1" ] && head -1 "$dir/error" | grep -q "^$2"
}

correr <"$dir/grande.in" 2>"$dir/error" | (sleep 1; cat >"$dir/salida")
echo "${PIPESTATUS[0]}" >"$dir/estado"
comprobar "late reader gets every byte" cmp -s "$dir/salida" "$dir/grande.out"
comprobar "late reader: status 0" [ "$(cat "$dir/estado")" = 0 ]

(sleep 1; cat "$ejemplos_in") | correr >"$dir/salida" 2>"$dir/error"
comprobar "input arriving late is not the end" cmp -s "$dir/salida" "$ejemplos_out"

correr <"$dir/grande.in" >/dev/full 2>"$dir/error"
echo $? >"$dir/estado"
comprobar "full device: status 1 and the write error" \
  estado_y_linea 1 "$nombre: error de escritura: ."

correr </ >/dev/null 2>"$dir/error"
echo $? >"$dir/estado"
comprobar "directory as input: status 1 and the read error" \
  estado_y_linea 1 "$nombre: error de lectura: ."

(trap '' PIPE; correr <"$dir/grande.in" 2>"$dir/error" | true; echo "${PIPESTATUS[0]}" >"$dir/estado")
comprobar "reader gone, SIGPIPE ignored: status 1 and the write error" \
  estado_y_linea 1 "$nombre: error de escritura: ."

resumen flujos
