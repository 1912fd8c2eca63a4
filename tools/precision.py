#!/usr/bin/python3
"""How far the programs' linear interpolation lies from IAPWS-IF97.

Samples each program's whole domain densely, asks the program (one run,
one cycle a state, answers piped in), computes the same states with
IAPWS-IF97 (Debian's python3-iapws), refines the sample around each
largest difference until it stops moving (a maximum found, not sampled),
and writes docs/accuracy.md with the
largest and median differences per property, where the largest lies, and
two plots (docs/precision_vapor.png, docs/precision_saturacion.png; Debian's
python3-matplotlib). The same figures go into the accuracy section of each
manual page, in English and in Spanish (docs/NAME.1, docs/es/NAME.1).

    tools/precision.py [--build DIR] [--check]

--check writes nothing and fails when the report or a manual page would
change: their figures no longer match the programs (no plots are made).
"""

import argparse
import os
import re
import statistics
import subprocess
import sys

from iapws import IAPWS97

import gentablas

BLOQUES = gentablas.bloques()
RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOCS = os.path.join(RAIZ, "docs")
NUMERO = re.compile(rb"\t (\w+)= +(\S+?)_\[")
T_CRITICA_IF97 = 373.946  # C; the table's critical row says 374.14


def correr(programa, entrada, separador):
    """Each cycle's result as a dict of label to value (None: no result)."""
    salida = subprocess.run([programa], input=entrada.encode(),
                            stdout=subprocess.PIPE, check=True).stdout
    ciclos = salida.split(separador)[1:]
    return [{k.decode(): float(v) for k, v in NUMERO.findall(c)} or None
            for c in ciclos]


# ----------------------------------------------------------- superheated

def estados_vapor():
    """(p Pa, T C, tabulated?) across every block and between each pair."""
    etiq = gentablas.ETIQ
    bloques = gentablas.bloques()
    estados = []
    for b in range(len(etiq)):
        fracciones = [0.0] + ([i / 8 for i in range(1, 8)] if b + 1 < len(etiq) else [])
        for f in fracciones:
            entre = f > 0
            p = round(etiq[b] + f * (etiq[b + 1] - etiq[b])) if entre else etiq[b]
            bajo = float(bloques[b][0][0])
            alto = float(bloques[b][11][0])
            if entre:
                bajo = max(bajo, float(bloques[b + 1][0][0]))
                alto = min(alto, float(bloques[b + 1][11][0]))
            if p < 22.064e6:  # keep clear of the two-phase boundary
                bajo = max(bajo, IAPWS97(P=p / 1e6, x=1).T - 273.15 + 0.05)
            for i in range(60):
                t = round(bajo + (alto - bajo) * i / 59, 2)
                estados.append((p, min(max(t, bajo), alto), not entre))
    return estados


def limites_vapor(p):
    """(lowest T, highest T, tabulated?) that vaptab answers at p Pa, as the grid keeps them."""
    etiq = gentablas.ETIQ
    bloques = BLOQUES
    for b in range(len(etiq)):
        if p == etiq[b]:
            bajo, alto, tab = float(bloques[b][0][0]), float(bloques[b][11][0]), True
            break
        if b + 1 < len(etiq) and etiq[b] < p < etiq[b + 1]:
            bajo = max(float(bloques[b][0][0]), float(bloques[b + 1][0][0]))
            alto = min(float(bloques[b][11][0]), float(bloques[b + 1][11][0]))
            tab = False
            break
    else:
        return None
    if p < 22.064e6:
        bajo = max(bajo, IAPWS97(P=p / 1e6, x=1).T - 273.15 + 0.05)
    return bajo, alto, tab


def texto_t(t):
    """A temperature as typed: up to four decimals, no trailing zeros."""
    return f"{t:.4f}".rstrip("0").rstrip(".")


def medir_vapor(build, estados):
    """A row of differences for each state (p, T, tabulated?) answered."""
    entrada = "".join(f"{p} 1 {texto_t(t)} s\n" for p, t, _ in estados) + "n\n"
    respuestas = correr(os.path.join(build, "vaptab"), entrada, b"R.M.T.L.")
    filas = []
    for (p, t, tab), r in zip(estados, respuestas):
        if r is None:
            continue
        w = IAPWS97(P=p / 1e6, T=r["T"] + 273.15)
        filas.append({"p": p, "T": r["T"], "tab": tab,
                      "v": (r["v"] - w.v * 1e3) / (w.v * 1e3) * 100,
                      "u": r["u"] - w.u, "h": r["h"] - w.h, "s": r["s"] - w.s,
                      "Tin": t})
    return filas


def vecinos_vapor(f, paso, presion):
    """States around a row: its temperature a step either way, and with
    presion, its pressure too (between blocks, never off the table)."""
    dt, dp = paso
    estados = []
    for pp in ([f["p"] - dp, f["p"], f["p"] + dp] if presion else [f["p"]]):
        pp = round(pp)
        lim = limites_vapor(pp)
        if lim is None:
            continue
        bajo, alto, tab = lim
        for t in (f["Tin"] - dt, f["Tin"], f["Tin"] + dt):
            t = round(min(max(t, bajo), alto), 4)
            if (pp, t) != (f["p"], f["Tin"]):
                estados.append((pp, t, tab))
    return estados


def comparar_vapor(build):
    estados = estados_vapor()
    filas = medir_vapor(build, estados)
    medir = lambda e: medir_vapor(build, e)
    cvap = ["v", "u", "h", "s"]
    for filtro, presion in ((lambda f: True, True), (lambda f: f["T"] <= 640, True),
                            (lambda f: f["T"] <= 640 and f["tab"], False)):
        for k in cvap:
            refinar(filas, k, filtro, medir, lambda f, paso: vecinos_vapor(f, paso, presion),
                    (5.0, 4000.0 if presion else 0.0), (0.0005, 0.5))
    return len(estados), filas


# ------------------------------------------------------------ saturated

def medir_saturacion(build, temperaturas):
    """A row of differences for each temperature answered."""
    entrada = "".join(f"1 {texto_t(t)} s\n" for t in temperaturas) + "n\n"
    respuestas = correr(os.path.join(build, "liqvap"), entrada, b"INICIAR BUSQUEDA")
    filas = []
    for t, r in zip(temperaturas, respuestas):
        f = IAPWS97(T=t + 273.15, x=0)
        g = IAPWS97(T=t + 273.15, x=1)
        filas.append({
            "T": t,
            "P": (r["P"] - f.P * 1e6) / (f.P * 1e6) * 100,
            "vf": (r["vf"] - f.v * 1e3) / (f.v * 1e3) * 100,
            "vg": (r["vg"] - g.v * 1e3) / (g.v * 1e3) * 100,
            "uf": r["uf"] - f.u, "ug": r["ug"] - g.u,
            "hf": r["hf"] - f.h, "hfg": r["hfg"] - (g.h - f.h),
            "hg": r["hg"] - g.h, "sf": r["sf"] - f.s, "sg": r["sg"] - g.s,
        })
    return filas


def comparar_saturacion(build):
    temperaturas = [round(i * 0.05, 2) for i in range(int(374.14 / 0.05) + 1)]
    temperaturas = [t for t in temperaturas if t < T_CRITICA_IF97]
    filas = medir_saturacion(build, temperaturas)
    csat = ["P", "vf", "vg", "uf", "ug", "hf", "hfg", "hg", "sf", "sg"]

    def vecinos(f, paso):
        return [t for t in (round(f["T"] - paso[0], 4), round(f["T"] + paso[0], 4))
                if 0 <= t < T_CRITICA_IF97]
    for filtro in (lambda f: True, lambda f: f["T"] <= 340):
        for k in csat:
            refinar(filas, k, filtro, lambda ts: medir_saturacion(build, ts), vecinos,
                    (0.05, 0.0), (0.0005, 0.0))
    return len(temperaturas), filas


# ------------------------------------------------------------ refinement

def refinar(filas, k, filtro, medir, vecinos, paso, minimo):
    """Samples around the largest difference of k among the rows that pass
    filtro, adding the rows measured to filas: where a neighbour is worse,
    it moves there; where none is, the step halves; it stops when the step
    is below minimo and the largest no longer moves. A maximum found, not
    sampled between grid points."""
    peor = max((f for f in filas if filtro(f)), key=lambda f: abs(f[k]))
    paso = list(paso)
    for _ in range(200):
        nuevas = [f for f in medir(vecinos(peor, paso)) if filtro(f)]
        for f in nuevas:
            f["refinado"] = True
        filas.extend(nuevas)
        mejor = max(nuevas, key=lambda f: abs(f[k]), default=None)
        if mejor is not None and abs(mejor[k]) > abs(peor[k]):
            peor = mejor
            continue
        if all(a <= m for a, m in zip(paso, minimo)):
            return
        paso = [max(a / 2, m) if m else a / 2 for a, m in zip(paso, minimo)]


# --------------------------------------------------------------- report

UNIDADES = {"v": "%", "P": "%", "vf": "%", "vg": "%", "u": "kJ/kg",
            "h": "kJ/kg", "uf": "kJ/kg", "ug": "kJ/kg", "hf": "kJ/kg",
            "hfg": "kJ/kg", "hg": "kJ/kg", "s": "kJ/(kg K)",
            "sf": "kJ/(kg K)", "sg": "kJ/(kg K)"}


def peores(filas, claves):
    """Per property: its largest difference, its median over the grid (the
    refinement's rows crowd round the maxima), the state of the largest."""
    resultado = []
    for k in claves:
        peor = max(filas, key=lambda f: abs(f[k]))
        mediana = statistics.median(abs(f[k]) for f in filas if not f.get("refinado"))
        resultado.append((k, peor[k], mediana, peor))
    return resultado


def resumen(filas, claves, donde):
    lineas = ["| property | unit | largest difference | median difference | largest at |",
              "|---|---|---|---|---|"]
    for k, peor, mediana, estado in peores(filas, claves):
        lineas.append(f"| {k} | {UNIDADES[k]} | {peor:+.4g} | {mediana:.3g} | {donde(estado)} |")
    return "\n".join(lineas)


def pyplot():
    """matplotlib, only where plots are made."""
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    return matplotlib, plt


def graficar_vapor(filas, ruta):
    matplotlib, plt = pyplot()
    fig, ejes = plt.subplots(2, 1, figsize=(9, 7), sharex=True)
    for eje, k, titulo in ((ejes[0], "v", "v: relative difference [%]"),
                           (ejes[1], "h", "h: difference [kJ/kg]")):
        sc = eje.scatter([f["T"] for f in filas], [f[k] for f in filas],
                         c=[f["p"] / 1e6 for f in filas], s=4, cmap="viridis",
                         norm=matplotlib.colors.LogNorm())
        eje.set_ylabel(titulo)
        eje.grid(alpha=0.3)
    ejes[1].set_xlabel("T [C]")
    fig.colorbar(sc, ax=ejes, label="p [MPa]")
    fig.suptitle("vaptab minus IAPWS-IF97, superheated vapour")
    fig.savefig(ruta, dpi=90)
    plt.close(fig)


def graficar_saturacion(filas, ruta):
    _, plt = pyplot()
    fig, ejes = plt.subplots(2, 1, figsize=(9, 7), sharex=True)
    t = [f["T"] for f in filas]
    for k in ("P", "vg"):
        ejes[0].plot(t, [f[k] for f in filas], label=k, lw=0.8)
    for k in ("hf", "hfg", "hg", "ug"):
        ejes[1].plot(t, [f[k] for f in filas], label=k, lw=0.8)
    ejes[0].set_ylabel("relative difference [%]")
    ejes[1].set_ylabel("difference [kJ/kg]")
    ejes[1].set_xlabel("T [C]")
    for eje in ejes:
        eje.legend()
        eje.grid(alpha=0.3)
    fig.suptitle("liqvap minus IAPWS-IF97, saturation")
    fig.savefig(ruta, dpi=90)
    plt.close(fig)


# -------------------------------------------------------- manual pages

# The accuracy section of each page lies between these two lines, which
# this script rewrites; the rest of the page is written by hand.
DESDE = '.\\" The figures down to the next comment are written by tools/precision.py.'
HASTA = '.\\" End of the figures written by tools/precision.py.'

TEXTOS = {
    "en": {
        "vaptab": "Measured against IAPWS-IF97, the international formulation for "
                  "water and steam, over {n} states spread over the whole table (every "
                  "tabulated pressure and 7 pressures between each pair, 60 temperatures "
                  "at each), searched by temperature and refined around each largest "
                  "difference until it stops moving: the largest difference of each "
                  "property, program minus IAPWS-IF97, where it lies, and the median "
                  "difference.",
        "liqvap": "Measured against IAPWS-IF97, the international formulation for "
                  "water and steam, at {n} temperatures every 0.05 \\(deC from 0 \\(deC "
                  "to 373.9 \\(deC (IAPWS-IF97 puts the critical point at 373.946 \\(deC, "
                  "the table at 374.14 \\(deC), searched by temperature and refined "
                  "around each largest difference until it stops moving: the largest "
                  "difference of each property, program minus IAPWS-IF97, where it lies, "
                  "and the median difference.",
        "todos": "All states:",
        "fino": "Up to 640 \\(deC (the rows at 700 \\(deC and above are coarse):",
        "tabulado": "At the tabulated pressures only, up to 640 \\(deC "
                    "(interpolation in temperature alone):",
        "saturado": "From 0 \\(deC to 373.9 \\(deC:",
        "hasta340": "Up to 340 \\(deC (leaving out the last two intervals, up to the "
                    "360 \\(deC row and the critical point, which the table fixes by hand):",
        "mediana": "median", "en": "at",
    },
    "es": {
        "vaptab": "Medido frente a IAPWS-IF97, la formulación internacional para el "
                  "agua y el vapor, en {n} estados repartidos por toda la tabla (cada "
                  "presión tabulada y 7 presiones entre cada par, 60 temperaturas en "
                  "cada una), buscados por temperatura y refinados alrededor de cada "
                  "mayor diferencia hasta que deja de moverse: la mayor diferencia de "
                  "cada propiedad, programa menos IAPWS-IF97, dónde se da, y la "
                  "diferencia mediana.",
        "liqvap": "Medido frente a IAPWS-IF97, la formulación internacional para el "
                  "agua y el vapor, en {n} temperaturas cada 0.05 \\(deC de 0 \\(deC a "
                  "373.9 \\(deC (IAPWS-IF97 sitúa el punto crítico en 373.946 \\(deC, la "
                  "tabla en 374.14 \\(deC), buscadas por temperatura y refinadas "
                  "alrededor de cada mayor diferencia hasta que deja de moverse: la "
                  "mayor diferencia de cada propiedad, programa menos IAPWS-IF97, dónde "
                  "se da, y la diferencia mediana.",
        "todos": "Todos los estados:",
        "fino": "Hasta 640 \\(deC (las filas de 700 \\(deC en adelante son gruesas):",
        "tabulado": "Solo en las presiones tabuladas, hasta 640 \\(deC "
                    "(interpolación solo en temperatura):",
        "saturado": "De 0 \\(deC a 373.9 \\(deC:",
        "hasta340": "Hasta 340 \\(deC (sin los dos últimos intervalos, hasta la fila "
                    "de 360 \\(deC y el punto crítico, que la tabla fija a mano):",
        "mediana": "mediana", "en": "en",
    },
}

UNIDADES_MAN = {"%": "%", "kJ/kg": "kJ/kg", "kJ/(kg K)": "kJ/(kg\\[pc]K)"}


def numero_man(x, formato):
    """A number for groff: its minus sign is \\-, not a hyphen."""
    return format(x, formato).replace("-", "\\-")


def seccion_man(idioma, programa, n, tablas):
    """The lines of a page's accuracy section between DESDE and HASTA."""
    t = TEXTOS[idioma]
    # The figures left-adjusted and not hyphenated, so that a line that
    # breaks keeps its words as they are, with single spaces; the page's
    # own adjustment and hyphenation come back after them.
    lineas = [".PP", t[programa].format(n=n),
              ".nr precision-ajuste \\n[.j]", ".nr precision-guiones \\n[.hy]", ".ad l", ".nh"]
    for titulo, filas, claves, donde in tablas:
        lineas += [".TP", t[titulo]]
        for i, (k, peor, mediana, estado) in enumerate(peores(filas, claves)):
            u = UNIDADES_MAN[UNIDADES[k]]
            if i:
                lineas.append(".br")
            # Each number held to its unit, and the median to its figure, by
            # unbreakable spaces: a line too long for the terminal breaks
            # between the parts of the sentence, never before a unit.
            lineas.append(f"{k}: {numero_man(peor, '+.4g')}\\ {u} {t['en']} "
                          f"{donde(estado)}; {t['mediana']}\\ {numero_man(mediana, '.3g')}\\ {u}")
    return lineas + [".ad \\n[precision-ajuste]", ".hy \\n[precision-guiones]"]


def pagina_con_seccion(ruta, lineas):
    """The page at ruta with its accuracy section replaced by lineas."""
    with open(ruta, encoding="utf-8") as f:
        texto = f.read().split("\n")
    desde, hasta = texto.index(DESDE), texto.index(HASTA)
    return "\n".join(texto[:desde + 1] + lineas + texto[hasta:])


def manuales(n_vapor, vapor, n_sat, sat):
    """Each manual page's path and its text with today's figures."""
    fino = [f for f in vapor if f["T"] <= 640]
    en_vapor = lambda f: f"{numero_man(f['p'], 'g')}\\ Pa, {numero_man(f['T'], 'g')}\\ \\(deC"
    en_sat = lambda f: f"{numero_man(f['T'], 'g')}\\ \\(deC"
    cvap = ["v", "u", "h", "s"]
    csat = ["P", "vf", "vg", "uf", "ug", "hf", "hfg", "hg", "sf", "sg"]
    tablas = {
        "vaptab": (n_vapor, [("todos", vapor, cvap, en_vapor), ("fino", fino, cvap, en_vapor),
                             ("tabulado", [f for f in fino if f["tab"]], cvap, en_vapor)]),
        "liqvap": (n_sat, [("saturado", sat, csat, en_sat),
                           ("hasta340", [f for f in sat if f["T"] <= 340], csat, en_sat)]),
    }
    paginas = {}
    for programa, (n, tt) in tablas.items():
        for idioma, carpeta in (("en", DOCS), ("es", os.path.join(DOCS, "es"))):
            ruta = os.path.join(carpeta, programa + ".1")
            paginas[ruta] = pagina_con_seccion(ruta, seccion_man(idioma, programa, n, tt))
    return paginas


def main():
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("--build", default=os.path.join(RAIZ, "build"))
    a.add_argument("--check", action="store_true",
                   help="write nothing; fail when the report or a page would change")
    args = a.parse_args()
    n_vapor, vapor = comparar_vapor(args.build)
    n_sat, sat = comparar_saturacion(args.build)

    en_vapor = lambda f: f"{f['p']:g} Pa, {f['T']:g} C"
    fino = [f for f in vapor if f["T"] <= 640]
    texto = f"""# Accuracy against IAPWS-IF97

How far the answers of `vaptab` and `liqvap` lie from the properties of
water as IAPWS-IF97 gives them (Debian's `python3-iapws`), over a dense
sample of each program's domain. Every figure and plot here is made by

    cmake -S . -B build && cmake --build build && /usr/bin/python3 tools/precision.py

which pipes the sample through the programs, computes the same states with
IAPWS-IF97 and rewrites this page. Volumes and pressures are compared as
relative differences (%), the other properties as differences in their
units: program minus IAPWS-IF97.

The differences have three sources: the linear interpolation between
rows (the largest part, growing with the spacing of the grid and the
curvature of the property), the rounding of the tabulated values, and the
rows that the tables fix by hand from older steam tables (the coarse last
rows at 700 C and above at several pressures, the 360 C saturation row,
the critical point at 374.14 C where IAPWS-IF97 puts it at 373.946 C).
Energies also carry the tables' reference state, within 0.04 kJ/kg of
IAPWS-IF97's.

## Superheated vapour (`vaptab`)

{n_vapor} states, {sum(not f.get("refinado") for f in vapor)} answered: at each of the 24 tabulated pressures and at 7
pressures evenly spaced between each pair of neighbours (6 kPa to 32 MPa), 60
temperatures evenly spaced across the range of the block or of both blocks,
from just above saturation; searched by temperature. Around each largest
difference the sample is then refined, in temperature and between blocks in
pressure, halving the step until the largest no longer moves (to 0.0005 C and
1 Pa): the largest differences are maxima found, not grid points. The
medians are the grid's.

All states:

{resumen(vapor, ["v", "u", "h", "s"], en_vapor)}

Up to 640 C (leaving out the coarse rows at 700 C and above):

{resumen(fino, ["v", "u", "h", "s"], en_vapor)}

At the tabulated pressures only (interpolation in temperature alone):

{resumen([f for f in fino if f["tab"]], ["v", "u", "h", "s"], en_vapor)}

![vaptab minus IAPWS-IF97](precision_vapor.png)

## Saturation (`liqvap`)

{n_sat} temperatures every 0.05 C from 0 C to 373.9 C (IAPWS-IF97 has no
saturation state above its critical temperature, 373.946 C); searched by
temperature, and refined around each largest difference as above, to
0.0005 C.

{resumen(sat, ["P", "vf", "vg", "uf", "ug", "hf", "hfg", "hg", "sf", "sg"], lambda f: f"{f['T']:g} C")}

Up to 340 C (leaving out the last two intervals, up to the 360 C row and
the critical point that the table fixes by hand):

{resumen([f for f in sat if f["T"] <= 340], ["P", "vf", "vg", "uf", "ug", "hf", "hfg", "hg", "sf", "sg"], lambda f: f"{f['T']:g} C")}

![liqvap minus IAPWS-IF97](precision_saturacion.png)
"""
    textos = {os.path.join(DOCS, "accuracy.md"): texto}
    textos.update(manuales(n_vapor, vapor, n_sat, sat))
    if args.check:
        distintos = []
        for ruta, nuevo in textos.items():
            with open(ruta, encoding="utf-8") as f:
                if f.read() != nuevo:
                    distintos.append(os.path.relpath(ruta, RAIZ))
        if distintos:
            sys.exit("the accuracy figures changed, run tools/precision.py: "
                     + ", ".join(distintos))
        print(f"accuracy figures up to date in {len(textos)} files")
        return
    rejilla = lambda filas: [f for f in filas if not f.get("refinado")]
    graficar_vapor(rejilla(vapor), os.path.join(DOCS, "precision_vapor.png"))
    graficar_saturacion(rejilla(sat), os.path.join(DOCS, "precision_saturacion.png"))
    for ruta, nuevo in textos.items():
        with open(ruta, "w", encoding="utf-8") as f:
            f.write(nuevo)
    print(f"docs/accuracy.md and {len(textos) - 1} manual pages: "
          f"{len(vapor)} superheated and {len(sat)} saturated states, refinement included")


if __name__ == "__main__":
    main()
