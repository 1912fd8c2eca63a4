#!/usr/bin/python3
"""Whole-process speed of vaptab and liqvap against three peers, side by side.

The same states of each program (a fixed seed) are piped, as one session,
through each build of the program and through three peers that give the
same states:

  hardware        the build given (build/: the x87 hardware on x86-64)
  software        the same checkout built with the software extended type
  WebAssembly     the same checkout built with emscripten, run under node
  floor           bench/suelo.c: reads the input and writes the program's own
                  output bytes for it, 4 KiB at a time; only moving the bytes
  C IF97          bench/if97.c: computes each state from the IAPWS-IF97
                  region 1, 2 and 4 equations and prints it with printf
  python3-iapws   Debian's python3-iapws computing each state, as a process
                  of its own reading the same input

and through vaplote (of the build given), the same states as CSV rows, one
a state: in bulk, all the rows through the pipe at once, and row by row, as
a co-process: one row written, its answer read, then the next (N_FILA rows
and N0; the script's own turn around the pipe counts).

Each run's output goes to /dev/null; every build must first have written the
same bytes. The cost of a state is marginal: (time for N states - time for
N0 states) / (N - N0), so that neither the start-up nor a JIT's warm-up
counts. In each repetition the commands run next to each other, each the
best of a few runs (the Python peer once, on fewer states: it is slow);
times shown are medians over the repetitions, and each ratio is the median
of the ratios within a repetition. The machine's processor is named: a
ratio to the floor moves with the machine.

The states are those the IF97 equations answer without iteration: vaptab by
temperature, at pressures between two tabulated ones and (one in eight) at a
tabulated one, inside region 2 (above the region 3 boundary, at most 800 C);
liqvap by temperature (0.5 to 350 C) and by pressure (1 kPa to 16.5 MPa), on
the saturation line where regions 1 and 2 meet it.

    tools/comparar_velocidad.py [BUILD [N]] [--n0 N0] [--n-fila N_FILA] [--repeticiones R]
                                [--sin software|wasm] [--sin-construir]
    tools/comparar_velocidad.py --verificar

BUILD defaults to build/, N to 200000, N0 to 2000, N_FILA to 20000. The software and
WebAssembly builds go to build-velocidad-software/ and build-velocidad-wasm/
(--sin-construir uses them as they are; --sin leaves one out). --verificar
checks the C IF97 peer against python3-iapws to six significant digits on a
sample of states and fails naming every state that differs. The C peers are
compiled with the system cc -O2 into a temporary directory. Run with
/usr/bin/python3, which has python3-iapws.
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


# ----------------------------------------------------- the python3-iapws peer


def csv_vaptab(estados):
    """The same states as vaplote's rows."""
    return "".join(f"vaptab,{p},T,{t}\n" for p, t in estados).encode()


def csv_liqvap(estados):
    return "".join(f"liqvap,,{'T' if sel == 1 else 'P'},{x}\n" for sel, x in estados).encode()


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

# The programs' own builds: the default one (the x87 hardware on x86-64),
# the software extended type, and WebAssembly under node (which runs the
# software type too). The last two are built from this checkout.
VARIANTES = [
    ("hardware", "{}", None),
    ("software", "{} software type", ["cmake", "-DSOFT_EXTENDED=ON"]),
    ("wasm", "{} WebAssembly, node", ["emcmake", "cmake"]),
]


def construir_variantes(args):
    """The directories of each variant's programs; a variant that cannot be
    built (no emscripten, say) is left out with the reason."""
    hechos = {"hardware": (args.build, [])}
    for clave, _, configurar in VARIANTES[1:]:
        if clave in args.sin:
            continue
        destino = os.path.join(RAIZ, f"build-velocidad-{clave}")
        if not args.sin_construir:
            orden = configurar + ["-S", RAIZ, "-B", destino, "-DBUILD_TESTING=OFF"]
            r = subprocess.run(orden, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            if r.returncode == 0:
                r = subprocess.run(["cmake", "--build", destino, "-j", str(args.procesos),
                                    "--target", *PROGRAMAS], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
            if r.returncode != 0:
                print(f"({clave} build left out: {r.stderr.decode(errors='replace')[-300:]})")
                continue
        hechos[clave] = (destino, ["node"] if clave == "wasm" else [])
    return hechos


def orden_programa(variante, programa):
    directorio, antes = variante
    ruta = os.path.join(directorio, programa + (".js" if antes == ["node"] else ""))
    if not os.path.exists(ruta):
        sys.exit(f"no program {ruta}: build it first, or give the build directory")
    return antes + [ruta]


PROGRAMAS = ["vaptab", "liqvap"]
ESTADOS = {"vaptab": (estados_vaptab, sesion_vaptab, csv_vaptab),
           "liqvap": (estados_liqvap, sesion_liqvap, csv_liqvap)}


def preparar(programa, ordenes, pares, sesion, n, directorio, etiqueta):
    """The commands of one comparison, each checked once: every variant
    answers every state with the same bytes, the floor gives them back, the
    C peer answers every state."""
    salida = None
    for clave, orden in ordenes.items():
        otra = capturar(orden, sesion)
        if otra.count(RESPUESTA[programa]) != n or any(m in otra for m in MENSAJES):
            sys.exit(f"{programa} ({clave}) did not answer every one of the {n} states")
        if salida is not None and otra != salida:
            sys.exit(f"{programa} ({clave}) did not write the bytes of the hardware build")
        salida = salida or otra
    bytes_programa = os.path.join(directorio, f"{programa}_{etiqueta}.out")
    with open(bytes_programa, "wb") as f:
        f.write(salida)
    suelo = [pares["suelo"], bytes_programa]
    if capturar(suelo, sesion) != salida:
        sys.exit(f"the floor did not write the bytes of {programa}")
    if97 = [pares["if97"], programa]
    if capturar(if97, sesion).count(b"\n\t T=") != n:
        sys.exit(f"the C IF97 peer did not answer every one of the {n} states")
    return dict(ordenes, suelo=suelo, if97=if97)


def orden_vaplote(build, filas):
    """vaplote of the build given, checked once: a state in every row."""
    vaplote = [os.path.join(build, "vaplote")]
    for n, csv in filas.items():
        lineas = capturar(vaplote, csv).decode().splitlines()
        if len(lineas) != n + 1 or not all(f.endswith(",") for f in lineas[1:]):
            sys.exit(f"vaplote did not answer every one of the {n} states")
    return vaplote


def correr_fila_a_fila(orden, filas):
    """Wall time of vaplote answering one row at a time: each row is written
    only once the answer to the one before has been read."""
    lineas = filas.splitlines(keepends=True)
    p = subprocess.Popen(orden, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, bufsize=0)
    entrada, salida = p.stdin.fileno(), p.stdout.fileno()
    leidas = -1  # the header comes with the first answer
    inicio = time.perf_counter()
    for i, linea in enumerate(lineas):
        os.write(entrada, linea)
        while leidas < i + 1:
            trozo = os.read(salida, 65536)
            if not trozo:
                sys.exit(f"vaplote ended before answering row {i + 1} of {len(lineas)}")
            leidas += trozo.count(b"\n")
    t = time.perf_counter() - inicio
    p.stdin.close()
    p.stdout.read()
    if p.wait() != 0:
        sys.exit(f"vaplote row by row failed with status {p.returncode}")
    return t


def medir(args):
    n, n0 = args.n, args.n0
    if not 1 <= n0 < n or not n0 < args.n_python <= n or not n0 < args.n_fila <= n:
        sys.exit("need 1 <= N0 < N, and N0 < the Python peer's N and N_FILA <= N")
    variantes = construir_variantes(args)
    azar = random.Random(1)
    estados = {p: ESTADOS[p][0](n, azar) for p in PROGRAMAS}
    with tempfile.TemporaryDirectory() as directorio:
        pares = compilar(directorio)
        trabajos = []
        for programa in PROGRAMAS:
            hacer = ESTADOS[programa][1]
            ordenes = {clave: orden_programa(v, programa) for clave, v in variantes.items()}
            sesiones = {m: hacer(estados[programa][:m]) for m in (n, n0, args.n_python)}
            grande = preparar(programa, ordenes, pares, sesiones[n], n, directorio, "n")
            preparar(programa, ordenes, pares, sesiones[n0], n0, directorio, "n0")
            # vaplote reads the same states as CSV rows.
            filas = {m: ESTADOS[programa][2](estados[programa][:m]) for m in (n, n0)}
            grande["vaplote"] = orden_vaplote(args.build, filas)
            filas[args.n_fila] = ESTADOS[programa][2](estados[programa][:args.n_fila])
            # The floor writes the bytes of the session it is given.
            suelos = {m: [pares["suelo"], os.path.join(directorio, f"{programa}_{e}.out")]
                      for m, e in ((n, "n"), (n0, "n0"))}
            iapws = [sys.executable, os.path.abspath(__file__), "--par-iapws", programa]
            trabajos.append((programa, grande, suelos, iapws, sesiones, filas))
        tiempos = {}
        carga = os.getloadavg()[0]
        for r in range(args.repeticiones):
            for programa, ordenes, suelos, iapws, sesiones, filas in trabajos:
                for clave, orden in ordenes.items():
                    t = tiempos.setdefault((programa, clave), ([], []))
                    for lista, m in zip(t, (n, n0)):
                        o = suelos[m] if clave == "suelo" else orden
                        entrada = filas[m] if clave == "vaplote" else sesiones[m]
                        # The best of a few: a run disturbed by the rest of
                        # the machine does not decide a repetition.
                        lista.append(min(correr(o, entrada) for _ in range(args.mejor_de)))
                t = tiempos.setdefault((programa, "fila"), ([], []))
                for lista, m in zip(t, (args.n_fila, n0)):
                    lista.append(min(correr_fila_a_fila(ordenes["vaplote"], filas[m])
                                     for _ in range(args.mejor_de)))
                t = tiempos.setdefault((programa, "iapws"), ([], []))
                # Too slow to run once more only to be checked: its first
                # timed run keeps its output, in a file.
                m = args.n_python
                t[0].append(correr_contando(iapws, sesiones[m], m, directorio)
                            if r == 0 else correr(iapws, sesiones[m]))
                t[1].append(correr(iapws, sesiones[n0]))
    informe(args, variantes, tiempos, (carga, os.getloadavg()[0]))


def correr_contando(orden, entrada, n, directorio):
    with open(os.path.join(directorio, "iapws.out"), "w+b") as f:
        t = correr(orden, entrada, f)
        f.seek(0)
        if f.read().count(b"\n\t T=") != n:
            sys.exit(f"python3-iapws did not answer every one of the {n} states")
    return t


def texto_tiempo(s):
    return f"{s * 1e3:9.1f} ms" if s < 1 else f"{s:9.2f} s "


def procesador():
    try:
        with open("/proc/cpuinfo") as f:
            for linea in f:
                if linea.startswith("model name"):
                    return linea.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown processor"


# The ratios shown, each from the marginal costs of one repetition: what is
# divided, by what, and the target.
COCIENTES = [
    ("{} / floor", "hardware", "suelo", "at most 6"),
    ("{} software / hardware", "software", "hardware", "at most 2"),
    ("{} WebAssembly / hardware", "wasm", "hardware", "at most 4"),
    ("{} WebAssembly / software", "wasm", "software", ""),
    ("{} / C IF97", "hardware", "if97", "below 1"),
    ("vaplote / {}", "vaplote", "hardware", "at most 1"),
    ("vaplote row by row / in bulk", "fila", "vaplote", ""),
    ("python3-iapws / {}", "iapws", "hardware", "at least 100"),
]


def informe(args, variantes, tiempos, carga):
    n, n0 = args.n, args.n0
    print(f"Machine: {procesador()}, {os.cpu_count()} processors; load average (1 min) "
          f"{carga[0]:.1f} at the start, {carga[1]:.1f} at the end.")
    print(f"N = {n} and N0 = {n0} states of each program (python3-iapws: N = "
          f"{args.n_python}; vaplote row by row: N = {args.n_fila}), {args.repeticiones} "
          f"repetitions; input through a pipe, "
          f"output to /dev/null.")
    print("Per state: (time for N states - time for N0) / (N - N0), wall time; each "
          f"command the best of {args.mejor_de}")
    print("in a repetition (python3-iapws: one run). Times are medians over the "
          "repetitions; each ratio is")
    print("the median of the ratios within one repetition, with its lowest and highest.")
    nombres = [(clave, texto) for clave, texto, _ in VARIANTES if clave in variantes]
    nombres += [("vaplote", "vaplote (CSV rows)"), ("fila", "vaplote row by row"), ("suelo", "floor (bench/suelo.c)"), ("if97", "C IF97 (bench/if97.c)"),
                ("iapws", "python3-iapws")]
    for programa in PROGRAMAS:
        print()
        print(f"  {'':34}{'N states':>12}{'N0 states':>12}{'per state':>12}")
        marginal = {}
        for clave, texto in nombres:
            grande, chico = tiempos[(programa, clave)]
            m = {"iapws": args.n_python, "fila": args.n_fila}.get(clave, n)
            marginal[clave] = [max(a - b, 0) / (m - n0) for a, b in zip(grande, chico)]
            print(f"  {texto.format(programa):34}{texto_tiempo(statistics.median(grande))}"
                  f"{texto_tiempo(statistics.median(chico))}"
                  f"{statistics.median(marginal[clave]) * 1e9:9.1f} ns")
        for texto, arriba, abajo, meta in COCIENTES:
            if arriba not in marginal or abajo not in marginal:
                continue
            # A repetition whose divisor vanished in the noise has no ratio.
            r = [a / b for a, b in zip(marginal[arriba], marginal[abajo]) if b > 0]
            meta = f"; target: {meta}" if meta else ""
            texto = texto.format(programa)
            if not r:
                print(f"  {texto:34}      n/a   ({meta[2:]})")
                continue
            print(f"  {texto:34}{statistics.median(r):9.2f}   ({min(r):.2f} to "
                  f"{max(r):.2f}{meta})")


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
    a.add_argument("n", nargs="?", type=int, default=200000)
    a.add_argument("--n0", type=int, default=2000)
    a.add_argument("--n-python", type=int, default=20000)
    a.add_argument("--n-fila", type=int, default=20000)
    a.add_argument("--repeticiones", type=int, default=5)
    a.add_argument("--mejor-de", type=int, default=5)
    a.add_argument("--sin", action="append", default=[], choices=["software", "wasm"])
    a.add_argument("--sin-construir", action="store_true")
    a.add_argument("--procesos", type=int, default=8)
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
