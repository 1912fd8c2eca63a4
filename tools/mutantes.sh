#!/bin/bash
# Mutation job for the fuzz oracles: are they strong enough to notice a
# plausible fault? Each mutant below is a small change to the programs'
# code, applied to a copy of the committed tree in a temporary directory
# (the working tree is never touched). For each, the fuzz target that must
# notice it is rebuilt and fuzzed from the seed corpus, with the target's
# dictionary, for at most SEGUNDOS seconds; the mutant is killed when a
# check of the target fails. First, as a control, the unchanged tree must
# survive the same time, or a kill would prove nothing.
#
# The mutants of the number output's integer method have the target
# "cifras": no fuzzing, but the unit suite (build/obj/tests/pruebas) and
# then todos_los_float over every MUTANTES_PASO-th float (1: all of them,
# two minutes with 8 threads), built with the default compiler; the first
# that fails kills the mutant and is named. The mutants of vaptab's
# searched column, written as typed, have the target "columna": the suite,
# then columna_buscada over every float in range (ten seconds).
#
#   tools/mutantes.sh               all mutants, 120 s each
#   MUTANTES_SEGUNDOS=60 tools/mutantes.sh
#   MUTANTES_CONTROL=0 tools/mutantes.sh   skip the control runs
#   MUTANTES_SEMILLAS=0 tools/mutantes.sh  start from an empty corpus, not
#                                          the seeds: the fuzzer must find
#                                          the fault on its own
#   tools/mutantes.sh NAME...       only these mutants
#
# Prints a table: mutant, target, killed, seconds, executions, the first
# line of the failed check. Exits 1 if any mutant survives or a control
# run fails. Needs clang, cmake, python3 and git. Not part of CI: it takes
# a few minutes and leaves its tree in a directory under /tmp (deleted at
# the end unless MUTANTES_CONSERVAR=1).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
segundos=${MUTANTES_SEGUNDOS:-120}
trabajo=$(mktemp -d /tmp/mutantes.XXXXXX)
[ "${MUTANTES_CONSERVAR:-0}" = 1 ] || trap 'rm -rf "$trabajo"' EXIT
arbol=$trabajo/arbol
build=$trabajo/build

# name | target | file | text replaced | replacement (each replaced once).
mutantes=(
  'liqvap_fila|liqvap|liqvap/buscar.cpp|return pendiente(data[i][n], data[i + 1][n],|return pendiente(data[i + (n != col)][n], data[i + (n == col)][n],'
  'liqvap_primera_fila|liqvap|liqvap/buscar.cpp|int i = 0;|int i = 1;'
  'vaptab_bloques|vaptab|vaptab/busqueda.cpp|interpolar((ext(indir2[n]) - y0) / dp, distancia, y0)|interpolar((y0 - ext(indir2[n])) / dp, distancia, ext(indir2[n]))'
  'vaptab_ultima_fila|vaptab|vaptab/busqueda.cpp|int i = filas_abajo(sc, FILAS - 2, v);|int i = filas_abajo(sc, FILAS - 3, v);'
  'vaptab_etiqueta|vaptab|vaptab/ciclo.cpp|TEXTO("\n\n\t u= "), TEXTO("\n\n\t h= "),|TEXTO("\n\n\t h= "), TEXTO("\n\n\t u= "),'
  'vaptab_enrango|vaptab|vaptab/busqueda.cpp|return data[0][m + k] <= v|return data[0][m + k] < v'
  'liqvap_rango|liqvap|liqvap/buscar.cpp|val <= valinf|val < valinf'
  'interpolar_doble|liqvap|common/interpolar.h|{ return pendiente * distancia + y0; }|{ return ext(static_cast<double>((pendiente * distancia).v)) + y0; }'
  'redondeo|liqvap|common/escribir_real.cpp|5e-6, 5e-7, 5e-8|5e-6, 5e-8, 5e-8'
  'lectura_potencia_ext|lectura|common/leer_real.cpp|r = r / ext(potencia_double(static_cast<unsigned>(a)));|r = r / potencia10<ext>(static_cast<unsigned>(a));'
  'lectura_potencia|lectura|common/leer_real.cpp|ext p = ext(potencia_double(static_cast<unsigned>(a)));|ext p = ext(potencia10<float>(static_cast<unsigned>(a)));'
  'lectura_cota|lectura|common/leer_real.cpp|ENTERO_MAX = 1844674407370955160u;|ENTERO_MAX = 1844674407370955161u;'
  'lectura_en_double|lectura|common/leer_real.cpp|bajo - ((1u << 28) - 1) <= 2)|bajo - ((1u << 28) - 1) > ~0u)'
  'cifras_rk_truncado|cifras|common/escribir_real.cpp|return redondear(v + R.r[k], -93);|return redondear(v + (R.r[k] >> (m.e + 30) << (m.e + 30)), -93);'
  'cifras_acarreo_producto|cifras|common/escribir_real.cpp|POTENCIA10.w_alto[n] + (bajo >> 64);|POTENCIA10.w_alto[n];'
  'cifras_diez_truncado|cifras|common/escribir_real.cpp|abajo / 5 + (abajo % 5 >= 3);|abajo / 5;'
  'cifras_cota_desvio|cifras|common/escribir_real.cpp|std::uint64_t h = POTENCIA[n - 1] / 2;|std::uint64_t h = POTENCIA[n - 2] / 2;'
  'cifras_cota_notacion|cifras|common/escribir_real.cpp|CAMPO_FIJO_MAX = 127 + 23|CAMPO_FIJO_MAX = 127 + 24'
  'cifras_exacta_un_bit|cifras|common/escribir_real.cpp|if ((bajo & 3) == 0) {  // EXACTA|if ((bajo & 1) == 0) {  // EXACTA'
  'columna_fila|columna|vaptab/busqueda.cpp|result[k] = v;  // the rule|result[k] = data[i][sc];  // the rule'
  'columna_presion|columna|vaptab/busqueda.cpp|result[k] = v;  // as the rule|result[k] = p;  // as the rule'
  'columna_temperatura|columna|vaptab/busqueda.cpp|if (n != k) result[n]|if (n != 0) result[n]'
)

# Replaces the text once in the file; fails if it is not there exactly once.
sustituir() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
ruta, viejo, nuevo = sys.argv[1], sys.argv[2], sys.argv[3]
texto = open(ruta, encoding="latin-1").read()
if texto.count(viejo) != 1:
    sys.exit("mutant: %r found %d times in %s" % (viejo, texto.count(viejo), ruta))
open(ruta, "w", encoding="latin-1").write(texto.replace(viejo, nuevo))
PY
}

mkdir -p "$arbol"
git -C "$raiz" archive HEAD | tar -x -C "$arbol"
echo "mutants: tree of $(git -C "$raiz" rev-parse --short HEAD) in $arbol" >&2
seleccion=("$@")
elegido() {
  [ ${#seleccion[@]} -eq 0 ] && return 0
  local s
  for s in "${seleccion[@]}"; do [ "$s" = "$1" ] && return 0; done
  return 1
}
objetivos=$(for m in "${mutantes[@]}"; do IFS='|' read -r n o _ <<<"$m"; if elegido "$n"; then echo "$o"; fi; done | sort -u)
if grep -qvE '^(cifras|columna)$' <<<"$objetivos"; then
  CC=clang CXX=clang++ cmake -S "$arbol" -B "$build" -DFUZZ=ON -DBUILD_TESTING=OFF >"$trabajo/cmake.log"
  cmake --build "$build" -j 8 >"$trabajo/build.log"
fi
grep -qE '^(cifras|columna)$' <<<"$objetivos" && cmake -S "$arbol" -B "$build-cifras" >"$trabajo/cmake_cifras.log"

# tras_suite LOG PROGRAM COUNTED FIRST ARGS...: builds the unit suite and
# PROGRAM (of tests/), runs the suite, then PROGRAM ARGS; prints "status
# seconds count" (the number before COUNTED in PROGRAM's last words) and
# leaves the failed check in LOG (FIRST: how PROGRAM's first difference
# begins).
tras_suite() {
  local registro=$1 programa=$2 contados=$3 primera=$4 t0 t1 estado=0
  shift 4
  t0=$(date +%s.%N)
  cmake --build "$build-cifras" --target pruebas "$programa" -j 8 >"$registro.build" 2>&1 || estado=2
  if [ "$estado" -eq 0 ]; then
    "$build-cifras/obj/tests/pruebas" --gtest_brief=1 >"$registro" 2>&1 ||
      { estado=1; grep -m1 -E '^\[  FAILED  \]' "$registro" | sed 's/^\[  FAILED  \] */suite: /' >>"$registro.motivo"; }
  fi
  if [ "$estado" -eq 0 ]; then
    "$build-cifras/obj/tests/$programa" "$@" >>"$registro" 2>&1 ||
      { estado=1; grep -m1 "^$primera" "$registro" | sed "s/^/$programa: /" >>"$registro.motivo"; }
  fi
  t1=$(date +%s.%N)
  echo "$estado $(python3 -c "print('%.1f' % ($t1 - $t0))") $(grep -o "[0-9]* $contados" "$registro" | grep -o '^[0-9]*' || echo -)"
}

# The number output's mutants: the suite, then every MUTANTES_PASO-th float.
cifras() { tras_suite "$1" todos_los_float floats 0x "${MUTANTES_PASO:-1}" 8; }
# The searched column's: the suite, then every float in range.
columna() { tras_suite "$1" columna_buscada values block 1 8; }

# fuzz TARGET LOG: runs one target from its seeds for the time allowed;
# prints "status seconds executions".
fuzz() {
  local objetivo=$1 registro=$2 corpus semillas=()
  corpus=$(mktemp -d "$trabajo/corpus.XXXXXX")
  [ "${MUTANTES_SEMILLAS:-1}" = 0 ] || semillas=("$arbol/tests/fuzz/corpus/$objetivo")
  local t0 t1 estado=0
  t0=$(date +%s.%N)
  "$build/fuzz/fuzz_$objetivo" -max_total_time="$segundos" -max_len=2048 -timeout=10 \
    -seed=1 -print_final_stats=1 -dict="$arbol/tests/fuzz/$objetivo.dict" \
    -artifact_prefix="$trabajo/" "$corpus" "${semillas[@]}" \
    >"$registro" 2>&1 || estado=$?
  t1=$(date +%s.%N)
  local ejecuciones
  ejecuciones=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$registro" | grep -o '[0-9]*$' || true)
  [ -n "$ejecuciones" ] || ejecuciones=$(grep -oE '^#[0-9]+' "$registro" | tail -1 | tr -d '#' || true)
  echo "$estado $(python3 -c "print('%.1f' % ($t1 - $t0))") ${ejecuciones:-?}"
}

# The first line in which a check of the targets reports its failure.
# None when the target stopped for another reason (it could not start, a
# bad dictionary): that is no kill.
motivo() {
  [ -f "$1.motivo" ] && { cut -c1-70 "$1.motivo"; return; }
  grep -m1 -E '^(dialogue oracle|session check|fuzz_lectura|exact arithmetic):|ERROR: (AddressSanitizer|UndefinedBehaviorSanitizer|libFuzzer)' "$1" |
    cut -c1-70 || true
}

fallos=0
filas=()

if [ "${MUTANTES_CONTROL:-1}" = 1 ]; then
  for objetivo in $objetivos; do
    if [ "$objetivo" = cifras ] || [ "$objetivo" = columna ]; then
      read -r estado t ejec < <("$objetivo" "$trabajo/control_$objetivo.log")
    else
      read -r estado t ejec < <(fuzz "$objetivo" "$trabajo/control_$objetivo.log")
    fi
    if [ "$estado" -eq 0 ]; then resultado=survived; else resultado=FAILED; fallos=$((fallos + 1)); fi
    filas+=("(control: none)|$objetivo|$resultado|$t|$ejec|$( [ "$estado" -eq 0 ] && echo - || motivo "$trabajo/control_$objetivo.log")")
  done
fi

for m in "${mutantes[@]}"; do
  IFS='|' read -r nombre objetivo fichero viejo nuevo <<<"$m"
  elegido "$nombre" || continue
  cp "$arbol/$fichero" "$trabajo/original"
  sustituir "$arbol/$fichero" "$viejo" "$nuevo"
  if [ "$objetivo" = cifras ] || [ "$objetivo" = columna ]; then
    read -r estado t ejec < <("$objetivo" "$trabajo/$nombre.log")
  else
    cmake --build "$build" --target "fuzz_$objetivo" -j 8 >"$trabajo/build_$nombre.log"
    read -r estado t ejec < <(fuzz "$objetivo" "$trabajo/$nombre.log")
  fi
  cp "$trabajo/original" "$arbol/$fichero"
  porque=$(motivo "$trabajo/$nombre.log")
  if [ "$estado" -ne 0 ] && [ -n "$porque" ]; then
    filas+=("$nombre|$objetivo|killed|$t|$ejec|$porque")
  elif [ "$estado" -ne 0 ]; then
    filas+=("$nombre|$objetivo|ERROR|$t|$ejec|see $trabajo/$nombre.log")
    fallos=$((fallos + 1))
  else
    filas+=("$nombre|$objetivo|SURVIVED|$t|$ejec|-")
    fallos=$((fallos + 1))
  fi
  echo "mutants: $nombre done" >&2
done

printf '| %s | %s | %s | %s | %s | %s |\n' mutant target killed seconds executions "failed check"
printf '|---|---|---|---|---|---|\n'
for f in "${filas[@]}"; do
  IFS='|' read -r a b c d e g <<<"$f"
  printf '| %s | %s | %s | %s | %s | %s |\n' "$a" "$b" "$c" "$d" "$e" "$g"
done
# Rebuild once more to leave no mutant in the copy's objects, for a kept tree.
[ "${MUTANTES_CONSERVAR:-0}" = 1 ] && cmake --build "$build" -j 8 >/dev/null
[ "$fallos" -eq 0 ] || { echo "mutants: $fallos survived, could not run or failed their control"; exit 1; }
echo "mutants: all killed"
