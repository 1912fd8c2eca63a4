#!/usr/bin/python3
"""Whole-process speed of vaptab and liqvap against three peers, side by side.

The same N states of each program (a fixed seed) are piped, as one session,
through the program and through three peers that give the same states:

  floor           bench/suelo.c: reads the input and writes the program's own
                  output bytes for it, 4 KiB at a time; only moving the bytes
  C IF97          bench/if97.c: computes each state from the IAPWS-IF97
                  region 1, 2 and 4 equations and prints it with printf
  python3-iapws   Debian's python3-iapws computing each state, as a process
                  of its own reading the same input

and through vaplote, given the same states as CSV rows, one a state.

Each run's output goes to /dev/null. In each repetition the commands run
next to each other (the C programs five times, keeping the best; the Python
peer once); the times shown are medians over the repetitions, and each ratio
is the median of the ratios within a repetition. The start-up of each
command (a session of one state) is timed the same way and taken off, so that
the time per state is what a state costs, whatever N is.

The states are those the IF97 equations answer without iteration: vaptab by
temperature, at pressures between two tabulated ones and (one in eight) at a
tabulated one, inside region 2 (above the region 3 boundary, at most 800 C);
liqvap by temperature (0.5 to 350 C) and by pressure (1 kPa to 16.5 MPa), on
the saturation line where regions 1 and 2 meet it.

    tools/comparar_velocidad.py [BUILD [N]] [--repeticiones R]
    tools/comparar_velocidad.py --verificar

BUILD defaults to build/ and N to 20000. --verificar checks the C IF97 peer
against python3-iapws to six significant digits on a sample of states and
fails naming every state that differs. The C peers are compiled with the
system cc -O2 into a temporary directory. Run with /usr/bin/python3, which
has python3-iapws.
"""

import argparse
import glob
import math
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile
import time

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Boundary between regions 2 and 3 as a temperature in C at p in MPa, and
# the saturation pressure at 623.15 K, above which it applies.
B23_N3, B23_N4, B23_N5 = 0.10192970039326e-2, 0.57254459862746e3, 0.13918839778870e2
P_SAT_623 = 16.5291643


def t_b23(p_mpa):
    return B23_N4 + math.sqrt((p_mpa - B23_N5) / B23_N3) - 273.15


# --------------------------------------------------------------- the states


def estados_vaptab(n, azar):
    """(p in Pa, T in C) by temperature, inside both blocks and region 2."""
    sys.path.insert(0, os.path.join(RAIZ, "tools"))
    import gentablas
    etiq = gentablas.ETIQ
    bloques = gentablas.bloques()
    estados = []
    while len(estados) < n:
        b = azar.randrange(len(etiq) - 1)
        if azar.randrange(8) == 0:
            p, usados = etiq[b], [b]
        else:
            p, usados = round(azar.uniform(etiq[b], etiq[b + 1])), [b, b + 1]
            if p in etiq:
                continue
        # Row 0 is the saturated vapour: keep clear of it.
        bajo = max(float(bloques[u][0][0]) for u in usados) + 0.5
        alto = min(min(float(bloques[u][11][0]) for u in usados), 800.0)
        if p / 1e6 > P_SAT_623:
            bajo = max(bajo, t_b23(p / 1e6) + 0.5)
        estados.append((p, round(azar.uniform(bajo, alto - 0.01), 2)))
    return estados


def estados_liqvap(n, azar):
    """(1, T in C) or (2, P in Pa), half and half at random."""
    estados = []
    for _ in range(n):
        if azar.randrange(2):
            estados.append((1, round(azar.uniform(0.5, 350), 2)))
        else:
            estados.append((2, round(math.exp(azar.uniform(math.log(1e3),
                                                           math.log(16.5e6))))))
    return estados


def sesion_vaptab(estados):
    """The typed session: every answer but the last asks for another."""
    r = [f"{p} 1 {t} s\n" for p, t in estados]
    r[-1] = r[-1][:-2] + "n\n"
    return "".join(r).encode()


def sesion_liqvap(estados):
    r = [f"{sel} {x} s\n" for sel, x in estados]
    r[-1] = r[-1][:-2] + "n\n"
    return "".join(r).encode()


def csv_vaptab(estados):
    """The same states as vaplote's rows."""
    return "".join(f"vaptab,{p},T,{t}\n" for p, t in estados).encode()


def csv_liqvap(estados):
    return "".join(f"liqvap,,{'T' if sel == 1 else 'P'},{x}\n" for sel, x in estados).encode()


# ----------------------------------------------------- the python3-iapws peer


def par_iapws(programa):
    """Reads a session on stdin, writes each state as if97 does."""
    from iapws import IAPWS97
    datos = sys.stdin.read().split()
    salida = []
    if programa == "vaptab":
        for i in range(0, len(datos), 4):
            p, t = float(datos[i]), float(datos[i + 2])
            e = IAPWS97(P=p / 1e6, T=t + 273.15)
            salida.append(f"\n\t T= {t:.6g}\n\n\t P= {p:.6g}\n\n\t v= {e.v * 1000:.6g}"
                          f"\n\n\t u= {e.u:.6g}\n\n\t h= {e.h:.6g}\n\n\t s= {e.s:.6g}\n")
    else:
        for i in range(0, len(datos), 3):
            f, g = saturacion_iapws(IAPWS97, int(datos[i]), float(datos[i + 1]))
            salida.append(f"\n\t T= {f.T - 273.15:.6g}\n\n\t P= {f.P * 1e6:.6g}"
                          f"\n\n\t vf= {f.v * 1000:.6g}\n\n\t vg= {g.v * 1000:.6g}"
                          f"\n\n\t uf= {f.u:.6g}\n\n\t ug= {g.u:.6g}"
                          f"\n\n\t hf= {f.h:.6g}\n\n\t hfg= {g.h - f.h:.6g}"
                          f"\n\n\t hg= {g.h:.6g}\n\n\t sf= {f.s:.6g}\n\n\t sg= {g.s:.6g}\n")
    sys.stdout.write("".join(salida))


def saturacion_iapws(IAPWS97, sel, x):
    if sel == 1:
        return IAPWS97(T=x + 273.15, x=0), IAPWS97(T=x + 273.15, x=1)
    return IAPWS97(P=x / 1e6, x=0), IAPWS97(P=x / 1e6, x=1)


# ------------------------------------------------------------------ running


def compilar(directorio):
    """The two C peers, built with the system cc -O2."""
    hechos = {}
    biblioteca = sorted(glob.glob(os.path.join(RAIZ, "if97", "*.c")))
    biblioteca = [f for f in biblioteca if os.path.basename(f) != "web.c"]
    if97 = ["-I", os.path.join(RAIZ, "if97")] + biblioteca + ["-lm"]
    for nombre, extra in (("suelo", []), ("if97", if97)):
        destino = os.path.join(directorio, nombre)
        subprocess.run(["cc", "-O2", "-o", destino,
                        os.path.join(RAIZ, "bench", nombre + ".c")] + extra, check=True)
        hechos[nombre] = destino
    return hechos


def correr(orden, entrada, salida=subprocess.DEVNULL):
    """Wall time of one run with entrada piped in. stderr goes to a file, so
    that the input is handed over in one write, not through a select loop."""
    with tempfile.TemporaryFile() as errores:
        inicio = time.perf_counter()
        r = subprocess.run(orden, input=entrada, stdout=salida, stderr=errores)
        t = time.perf_counter() - inicio
        if r.returncode != 0:
            errores.seek(0)
            sys.exit(f"{' '.join(orden)} failed with status {r.returncode}: "
                     f"{errores.read().decode(errors='replace').strip()}")
    return t


def capturar(orden, entrada):
    with tempfile.TemporaryFile() as f:
        correr(orden, entrada, f)
        f.seek(0)
        return f.read()


# Texts in the output that mark one state answered, and the messages of a
# state that was not.
RESPUESTA = {"vaptab": b"\t v= ", "liqvap": b"\t vg=  "}
MENSAJES = [b"FUERA DE RANGO", b"NO ESTA"]


def preparar(programa, ejecutable, pares, sesion, n, directorio, etiqueta, filas):
    """The commands of one comparison, each checked once: the program answers
    every state, the floor gives back its bytes, the C peer every state,
    vaplote every row (filas, the CSV) with a state."""
    salida = capturar([ejecutable], sesion)
    if salida.count(RESPUESTA[programa]) != n or any(m in salida for m in MENSAJES):
        sys.exit(f"{programa} did not answer every one of the {n} states")
    bytes_programa = os.path.join(directorio, f"{programa}_{etiqueta}.out")
    with open(bytes_programa, "wb") as f:
        f.write(salida)
    suelo = [pares["suelo"], bytes_programa]
    if capturar(suelo, sesion) != salida:
        sys.exit(f"the floor did not write the bytes of {programa}")
    if97 = [pares["if97"], programa]
    if capturar(if97, sesion).count(b"\n\t T=") != n:
        sys.exit(f"the C IF97 peer did not answer every one of the {n} states")
    iapws = [sys.executable, os.path.abspath(__file__), "--par-iapws", programa]
    vaplote = [os.path.join(os.path.dirname(ejecutable), "vaplote")]
    lineas = capturar(vaplote, filas).decode().splitlines()
    if len(lineas) != n + 1 or not all(f.endswith(",") for f in lineas[1:]):
        sys.exit(f"vaplote did not answer every one of the {n} states")
    return [[ejecutable], suelo, if97, iapws, vaplote]


NOMBRES = ["{}", "floor (bench/suelo.c)", "C IF97 (bench/if97.c)", "python3-iapws",
           "vaplote (CSV rows)"]


def medir(args):
    n = args.n
    if n < 2:
        sys.exit("N must be at least 2")
    azar = random.Random(1)
    sesiones = {"vaptab": (estados_vaptab(n, azar), sesion_vaptab, csv_vaptab),
                "liqvap": (estados_liqvap(n, azar), sesion_liqvap, csv_liqvap)}
    with tempfile.TemporaryDirectory() as directorio:
        pares = compilar(directorio)
        trabajos = []
        for programa, (estados, hacer, filas) in sesiones.items():
            ejecutable = os.path.join(args.build, programa)
            if not os.access(ejecutable, os.X_OK):
                sys.exit(f"no program {ejecutable}: build it first, or give the build "
                         f"directory")
            todo, uno = hacer(estados), hacer(estados[:1])
            csv = (filas(estados), filas(estados[:1]))
            ordenes = preparar(programa, ejecutable, pares, todo, n, directorio, "todo", csv[0])
            arranque = preparar(programa, ejecutable, pares, uno, 1, directorio, "uno", csv[1])
            trabajos.append((programa, ordenes, todo, arranque, uno, csv))
        tiempos = {}
        carga = os.getloadavg()[0]
        for r in range(args.repeticiones):
            for programa, ordenes, sesion_todo, arranque, sesion_uno, csv in trabajos:
                for i in range(len(ordenes)):
                    t = tiempos.setdefault((programa, i), ([], []))
                    # vaplote reads the same states as CSV rows.
                    todo, uno = csv if i == 4 else (sesion_todo, sesion_uno)
                    if i == 3:
                        # Too slow to run once more only to be checked: its
                        # first timed run keeps its output, in a file.
                        t[0].append(correr_contando(ordenes[i], todo, n, directorio)
                                    if r == 0 else correr(ordenes[i], todo))
                        t[1].append(correr(arranque[i], uno))
                    else:
                        # A few milliseconds: the best of five, so that a run
                        # disturbed by the rest of the machine does not
                        # decide a repetition.
                        t[0].append(min(correr(ordenes[i], todo) for _ in range(5)))
                        t[1].append(min(correr(arranque[i], uno) for _ in range(5)))
    informe(n, args, tiempos, (carga, os.getloadavg()[0]))


def correr_contando(orden, entrada, n, directorio):
    with open(os.path.join(directorio, "iapws.out"), "w+b") as f:
        t = correr(orden, entrada, f)
        f.seek(0)
        if f.read().count(b"\n\t T=") != n:
            sys.exit(f"python3-iapws did not answer every one of the {n} states")
    return t


def texto_tiempo(s):
    return f"{s * 1e3:9.1f} ms" if s < 1 else f"{s:9.2f} s "


def informe(n, args, tiempos, carga):
    print(f"{n} states of each program, {args.repeticiones} repetitions; input through a "
          f"pipe, output to /dev/null.")
    print(f"Load average of the machine (1 min) {carga[0]:.1f} at the start, {carga[1]:.1f} "
          f"at the end, on {os.cpu_count()} processors.")
    print("Per state: (whole run - start-up) / (N - 1), wall time; start-up: a session of "
          "one state;")
    print("C programs: best of five runs in each repetition. Times are medians; each ratio")
    print("is the median of the ratios within one repetition, with its lowest and highest.")
    for programa in ("vaptab", "liqvap"):
        print()
        print(f"  {'':24}{'whole run':>12}{'start-up':>12}{'per state':>12}")
        por_estado = []
        for i, nombre in enumerate(NOMBRES):
            todo, uno = tiempos[(programa, i)]
            por_estado.append([max(a - b, 0) / (n - 1) for a, b in zip(todo, uno)])
            print(f"  {nombre.format(programa):24}{texto_tiempo(statistics.median(todo))}"
                  f"{texto_tiempo(statistics.median(uno))}"
                  f"{statistics.median(por_estado[-1]) * 1e6:9.3f} us")
        propio, suelo, if97, iapws, lote = por_estado
        for texto, arriba, abajo, meta in (
                (f"vaplote / {programa}", lote, propio, "at most 1"),
                (f"{programa} / floor", propio, suelo, "at most 3"),
                (f"{programa} / C IF97", propio, if97, "below 1"),
                (f"python3-iapws / {programa}", iapws, propio, "at least 100")):
            # A repetition whose divisor vanished in the noise has no ratio.
            r = [a / b for a, b in zip(arriba, abajo) if b > 0]
            if not r:
                print(f"  {texto:24}      n/a   (target: {meta})")
                continue
            print(f"  {texto:24}{statistics.median(r):9.2f}   ({min(r):.2f} to "
                  f"{max(r):.2f}; target: {meta})")


# ------------------------------------------------- checking the C IF97 peer


NUMERO = re.compile(rb"= +(\S+?)(?:_\[|\n)")


def seis_cifras(escrito, exacto):
    """Whether a number printed with %.6g is exacto to six significant
    digits: within half a unit of its sixth digit."""
    if exacto == 0:
        return abs(escrito) < 1e-12
    unidad = 10.0 ** (math.floor(math.log10(abs(exacto))) - 5)
    return abs(escrito - exacto) <= 0.5 * unidad * (1 + 1e-9) + 1e-12


def verificar(args):
    from iapws import IAPWS97
    azar = random.Random(2)
    vapor = estados_vaptab(300, azar) + [(6000, 37.0), (32000000, 800.0),
                                         (16000000, 700.0), (20000000, 380.0)]
    sat = estados_liqvap(300, azar) + [(1, 0.5), (1, 350.0), (2, 1000), (2, 16500000)]
    casos = []
    for p, t in vapor:
        e = IAPWS97(P=p / 1e6, T=t + 273.15)
        casos.append(("vaptab", f"p={p} T={t}", [t, p, e.v * 1000, e.u, e.h, e.s]))
    for sel, x in sat:
        f, g = saturacion_iapws(IAPWS97, sel, x)
        casos.append(("liqvap", f"{'T' if sel == 1 else 'P'}={x}",
                      [f.T - 273.15, f.P * 1e6, f.v * 1000, g.v * 1000, f.u, g.u,
                       f.h, g.h - f.h, g.h, f.s, g.s]))
    with tempfile.TemporaryDirectory() as directorio:
        if97 = compilar(directorio)["if97"]
        salidas = {"vaptab": capturar([if97, "vaptab"], sesion_vaptab(vapor)),
                   "liqvap": capturar([if97, "liqvap"], sesion_liqvap(sat))}
    nombres = {"vaptab": "T P v u h s".split(),
               "liqvap": "T P vf vg uf ug hf hfg hg sf sg".split()}
    numeros = {k: [float(x) for x in NUMERO.findall(v)] for k, v in salidas.items()}
    fallidos, usados = 0, {"vaptab": 0, "liqvap": 0}
    for programa, caso, esperado in casos:
        i = usados[programa]
        escrito = numeros[programa][i:i + len(esperado)]
        usados[programa] = i + len(esperado)
        if len(escrito) != len(esperado):
            escrito = [math.nan] * len(esperado)
        malos = [f"{nombre} {a:.6g}, IAPWS-IF97 {b:.9g}"
                 for nombre, a, b in zip(nombres[programa], escrito, esperado)
                 if not seis_cifras(a, b)]
        if malos:
            fallidos += 1
            print(f"{programa} {caso}: " + "; ".join(malos))
    for programa, total in usados.items():
        if total != len(numeros[programa]):
            fallidos += 1
            print(f"{programa}: {len(numeros[programa]) - total} numbers too many")
    print("C IF97 peer against python3-iapws, each state to six significant digits")
    print(f"if97: {len(casos) - fallidos} passed, {fallidos} failed")
    return 1 if fallidos else 0


def main():
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("build", nargs="?", default=os.path.join(RAIZ, "build"))
    a.add_argument("n", nargs="?", type=int, default=20000)
    a.add_argument("--repeticiones", type=int, default=5)
    a.add_argument("--verificar", action="store_true")
    a.add_argument("--par-iapws", choices=["vaptab", "liqvap"], help=argparse.SUPPRESS)
    args = a.parse_args()
    if args.par_iapws:
        par_iapws(args.par_iapws)
    elif args.verificar:
        sys.exit(verificar(args))
    else:
        medir(args)


if __name__ == "__main__":
    main()
