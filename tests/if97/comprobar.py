#!/usr/bin/python3
"""The IF97 library against the IF97 release's verification values and
against python3-iapws over every region, natively and as the page's
WebAssembly module under node.

    tests/if97/comprobar.py CONSULTA [--web DIR]

CONSULTA is the native tests/if97/consulta.c (if97_consulta in the build's
if97/); DIR holds iapws.js, if97.js and if97.wasm (web/ of a WEB=ON build),
whose vapour and saturation lookups answer the same states through node.
Prints each group's largest difference and every state outside its
tolerance; ends with "if97: N passed, M failed" (states) and fails if any
did. Run with /usr/bin/python3, which has python3-iapws.

Tolerances, relative to max(|value|, 1) in the property's unit:
  - the verification values: half a unit of their ninth significant digit,
    as the release prints them;
  - regions 1, 2 and 5 and the saturation line up to 350 C: 1e-11. Both
    sides evaluate the same sums in double precision, in another order;
    what is left is rounding, some 1e-13. A coefficient wrong in its tenth
    digit moves a state by more;
  - region 3 (states found by their density): 1e-9. python3-iapws stops
    its own iteration when the density changes by less than 1.5e-8 kg/m3,
    a few 1e-11 of it; this library iterates to 1e-14;
  - within 0.05 K of the critical temperature on the saturation line, and
    within 0.01 K and 0.01 MPa of the critical point off it: 1e-5. Here
    dp/drho vanishes, and the density found on either side is as uncertain
    as (rounding of p)^(1/3), 5e-6 of it, in either implementation.
  - On the boundary of regions 2 and 3 itself the two regions' equations
    differ by up to 5e-6, and which side a state falls on is decided in
    the last bit: the samples keep off it.
The WebAssembly answers must meet the same tolerances; their largest
difference from the native ones is reported too: the entropy, through its
logarithm, may differ in its last bit.
"""

import argparse
import math
import os
import subprocess
import sys

from iapws import IAPWS97
from iapws.iapws97 import _PSat_T, _TSat_P, _P23_T, _t_P, _Region3

AQUI = os.path.dirname(os.path.abspath(__file__))
K = 273.15
TC, PC = 647.096, 22.064          # K, MPa
P_TRIPLE = _PSat_T(273.15)        # MPa
P_TRIPLE_IAPWS = 611.657e-6       # its saturated states begin here
NOMBRES = ["p", "t", "v", "u", "h", "s"]

TOL_ECUACION = 1e-11
TOL_REGION3 = 1e-9
TOL_CRITICO = 1e-5


# ------------------------------------------------- the states and their answer

def estado(w, p=None, t=None):
    """python3-iapws's state in the library's units (Pa, C, cm3/g)."""
    return [w.P * 1e6 if p is None else p, w.T - K if t is None else t,
            w.v * 1e3, w.u, w.h, w.s]


def escala(a, b, f):
    """From a to b in a geometric progression, f from 0 to 1, ending on b."""
    return b if f >= 1 else a * (b / a) ** f


def casi_critico(tk, pm=None):
    return abs(tk - TC) < 0.05 if pm is None else abs(tk - TC) < 0.01 and abs(pm - PC) < 0.01


def casos_estado():
    """(query, expected answer, tolerance): if97_fase_unica in every region."""
    casos = []

    def agregar(pm, tk):
        w = IAPWS97(P=pm, T=tk)
        tol = TOL_REGION3 if w.region == 3 else TOL_ECUACION
        if casi_critico(tk, pm):
            tol = TOL_CRITICO
        casos.append((f"estado {pm * 1e6!r} {tk - K!r}",
                      [w.region] + estado(w, pm * 1e6, tk - K), tol))

    for i in range(36):                   # region 1: 0 to 350 C
        tk = K + 0.01 + i * 349.99 / 35
        for j in range(12):
            agregar(escala(_PSat_T(tk) * 1.001, 100, j / 11), tk)
    for i in range(81):                   # region 2: to 800 C, from the
        tk = K + 0.5 + i * 799.49 / 80    # triple point's pressure
        techo = _PSat_T(tk) / 1.001 if tk <= 623.15 else min(_P23_T(tk) / 1.001, 100)
        for j in range(12):
            agregar(escala(P_TRIPLE, techo, j / 11), tk)
    for j in range(30):                   # region 3, all of it
        pm = escala(_P23_T(623.15) * 1.0001, 100, j / 29)
        for i in range(25):
            agregar(pm, 623.16 + i * (_t_P(pm) - 0.01 - 623.16) / 24)
    for j in range(63):                   # region 3 where vaptab reaches it
        pm = 16.6 + j * 0.25
        for i in range(81):
            tk = K + 350.05 + i
            if tk < _t_P(pm) and abs(tk - _TSat_P(pm) if pm < PC else 1) > 1e-3:
                agregar(pm, tk)
    for pm, tk in ((22.07, 647.1), (22.1, 647.2), (23, 648), (22.064, 647.5),
                   (21.9, 647.05), (25, 650), (30, 660), (22.5, 647.11)):
        agregar(pm, tk)                   # around the critical point
    for i in range(25):                   # region 5
        tk = 1073.16 + i * (2273.15 - 1073.16) / 24
        for j in range(10):
            agregar(escala(1e-3, 50, j / 9), tk)
    return casos


def casos_vapor():
    """if97_vapor across vaptab's pressures and beyond: vapour, saturated
    vapour at or below the saturation temperature, outside."""
    casos = []
    for j in range(40):
        p = escala(6000, 32e6, j / 39)
        for t in [0.5 + 2.5 * i for i in range(400)] + [850, 1200, 1600, 2000]:
            casos.append(caso_vapor(p, t))
    for p, t in ((22.064e6, 380), (22.1e6, 374), (22.1e6, 373.9), (16.6e6, 352), (100e6, 589), (100e6, 591),
                 (612.0, 0.0), (50e6, 2000), (20e6, 360)):
        casos.append(caso_vapor(p, t))
    # Just below and just above the saturation temperature: saturated vapour,
    # then vapour (in region 3 above 16.529 MPa).
    for j in range(30):
        pm = escala(P_TRIPLE_IAPWS * 1.01, PC, j / 29)
        for dt in (-1e-7, 1e-3):
            casos.append(caso_vapor(pm * 1e6, _TSat_P(pm) - K + dt))
    # On the saturation line itself, within rounding, either answer is the
    # saturated vapour; never the liquid.
    for i in range(400):
        t = 0.01 + i * (373.9 - 0.01) / 399
        q, esperado, tol = caso_vapor(_PSat_T(t + K) * 1e6, t)
        casos.append((q, [("saturado", "vapor")] + esperado[1:], tol))
    return casos


def caso_vapor(p, t):
    pm, tk = p / 1e6, t + K
    q = f"vapor {p!r} {t!r}"
    if t > 800 and pm > 50 or pm > 100 or (pm > PC and t <= 373.946):
        return q, None, 0
    if P_TRIPLE <= pm <= PC and tk <= _TSat_P(pm):
        w = IAPWS97(P=pm, x=1)
        tol = TOL_CRITICO if casi_critico(w.T, pm) else (
            TOL_REGION3 if w.region == 3 else TOL_ECUACION)
        return q, ["saturado"] + estado(w, p), tol
    w = IAPWS97(P=pm, T=tk)
    tol = TOL_CRITICO if casi_critico(tk, pm) else (
        TOL_REGION3 if w.region == 3 else TOL_ECUACION)
    return q, ["vapor"] + estado(w, p, t), tol


def saturados(pm=None, t=None):
    """python3-iapws's liquid and vapour at t (C) or pm (MPa). Within
    region 3 always at the pressure: its (T, x) states there come from the
    backward equations alone, its (p, x) states are solved on the region's
    equation."""
    if t is not None and t <= 350:
        f, g = IAPWS97(T=t + K, x=0), IAPWS97(T=t + K, x=1)
        return ["saturado"] + estado(f, None, t) + estado(g, None, t), TOL_ECUACION
    p = None
    if t is not None:
        pm = _PSat_T(t + K)
        p = pm * 1e6
    f, g = IAPWS97(P=pm, x=0), IAPWS97(P=pm, x=1)
    tol = TOL_CRITICO if casi_critico(f.T) else (
        TOL_REGION3 if f.T > 623.15 else TOL_ECUACION)
    return ["saturado"] + estado(f, p, t) + estado(g, p, t), tol


def casos_saturacion():
    casos = []
    temperaturas = [i * 0.1 for i in range(3740)] + [
        350.05, 373.9, 373.93, 373.94, 373.945, 373.9455, 373.9459]
    for t in temperaturas:
        esperado, tol = saturados(t=t)
        casos.append((f"saturacion {t!r}", esperado, tol))
    # The critical point itself: both phases are the critical state.
    w = IAPWS97(T=TC, x=0)
    casos.append(("saturacion 373.946",
                  ["saturado"] + estado(w, _PSat_T(TC) * 1e6, 373.946) * 2, TOL_CRITICO))
    for j in range(300):
        pm = escala(P_TRIPLE_IAPWS, PC / 1.0001, j / 299)
        esperado, tol = saturados(pm)
        casos.append((f"presion {pm * 1e6!r}", esperado, tol))
    return casos


def casos_fuera():
    consultas = ["vapor 100e6 -0.01", "vapor 1e6 2000.5", "vapor 0 100", "vapor -5 100",
                 "vapor 100.5e6 500", "vapor 60e6 900", "vapor 25e6 300",
                 "saturacion -0.01", "saturacion 373.947", "saturacion 400",
                 "presion 600", "presion 22.065e6", "estado 101e6 300",
                 "estado 51e6 801", "estado 1e6 -1", "estado 1e6 2001"]
    return [(q, None, 0) for q in consultas]


# ------------------------------------------------------ the release's values

def casos_verificacion():
    """(query, [(property, value)]) from the release's verification tables:
    regions 1, 2, 5 at (p, T), region 3 at (rho, T), the saturation line,
    the boundary of regions 2 and 3. Units: Pa, C, cm3/g; region 3 in
    MPa and m3/kg; the lines in K and MPa."""
    vus = ["v", "u", "h", "s"]
    def pt(pm, tk, valores, escala_v=1e3):
        return (f"estado {pm * 1e6!r} {tk - K!r}",
                list(zip(vus, [valores[0] * escala_v] + valores[1:])))
    casos = [
        pt(3, 300, [0.100215168e-2, 0.112324818e3, 0.115331273e3, 0.392294792]),
        pt(80, 300, [0.971180894e-3, 0.106448356e3, 0.184142828e3, 0.368563852]),
        pt(3, 500, [0.120241800e-2, 0.971934985e3, 0.975542239e3, 0.258041912e1]),
        pt(0.0035, 300, [0.394913866e2, 0.241169160e4, 0.254991145e4, 0.852238967e1]),
        pt(0.0035, 700, [0.923015898e2, 0.301262819e4, 0.333568375e4, 0.101749996e2]),
        pt(30, 700, [0.542946619e-2, 0.246861076e4, 0.263149474e4, 0.517540298e1]),
        pt(0.5, 1500, [0.138455090e1, 0.452749310e4, 0.521976855e4, 0.965408875e1]),
        pt(30, 1500, [0.230761299e-1, 0.447495124e4, 0.516723514e4, 0.772970133e1]),
        pt(30, 2000, [0.311385219e-1, 0.563707038e4, 0.657122604e4, 0.853640523e1]),
    ]
    for rho, tk, valores in ((500, 650, [0.255837018e2, 0.181226279e4, 0.186343019e4, 0.405427273e1]),
                             (200, 650, [0.222930643e2, 0.226365868e4, 0.237512401e4, 0.485438792e1]),
                             (500, 750, [0.783095639e2, 0.210206932e4, 0.225868845e4, 0.446971906e1])):
        casos.append((f"densidad {rho} {tk}", list(zip(["p", "u", "h", "s"], valores))))
    for tk, pm in ((300, 0.353658941e-2), (500, 0.263889776e1), (600, 0.123443146e2)):
        casos.append((f"ps {tk}", [("p", pm)]))
    for pm, tk in ((0.1, 0.372755919e3), (1, 0.453035632e3), (10, 0.584149488e3)):
        casos.append((f"ts {pm}", [("t", tk)]))
    casos.append(("pb23 623.15", [("p", 0.165291643e2)]))
    casos.append(("tb23 16.5291643", [("t", 0.623150000e3)]))
    return casos


# Where each property sits in consulta.c's answer to each query.
CAMPOS = {"estado": {"v": 3, "u": 4, "h": 5, "s": 6},
          "densidad": {"p": 0, "v": 1, "u": 2, "h": 3, "s": 4},
          "ps": {"p": 0}, "ts": {"t": 0}, "pb23": {"p": 0}, "tb23": {"t": 0}}


def nueve_cifras(x, ref):
    unidad = 10.0 ** (math.floor(math.log10(abs(ref))) - 8)
    return abs(x - ref) <= 0.5 * unidad * (1 + 1e-9)


def referencia_verificacion():
    """python3-iapws must give the release's values too, or the comparison
    with it proves nothing."""
    fallos = []
    for (q, valores) in casos_verificacion():
        orden, *args = q.split()
        if orden == "estado":
            w = IAPWS97(P=float(args[0]) / 1e6, T=float(args[1]) + K)
            suyos = dict(zip(["v", "u", "h", "s"], estado(w)[2:]))
        elif orden == "densidad":
            r = _Region3(float(args[0]), float(args[1]))
            suyos = {"p": r["P"], "h": r["h"], "s": r["s"],
                     "u": r["h"] - r["P"] * 1000 * r["v"]}
        else:
            continue
        fallos += [f"python3-iapws {q}: {k} {suyos[k]!r}, the release {v!r}"
                   for k, v in valores if not nueve_cifras(suyos[k], v)]
    return fallos


# ----------------------------------------------------------------- running

def preguntar(orden, consultas):
    r = subprocess.run(orden, input="".join(q + "\n" for q in consultas).encode(),
                       stdout=subprocess.PIPE, check=True)
    lineas = r.stdout.decode().splitlines()
    if len(lineas) != len(consultas):
        sys.exit(f"{' '.join(orden)}: {len(lineas)} answers to {len(consultas)} queries")
    return [l.split() for l in lineas]


def diferencia(a, b):
    return abs(a - b) / max(abs(b), 1)


def comparar(grupo, casos, respuestas, informe):
    """Each answer against its expected state; the group's largest
    difference under each tolerance and the states outside tolerance."""
    peores, fallidos = {}, 0
    for (q, esperado, tol), r in zip(casos, respuestas):
        if esperado is None:
            if r != ["fuera"]:
                fallidos += 1
                print(f"{grupo}: {q}: {' '.join(r[:1])}, expected outside")
            continue
        estados = esperado[0] if isinstance(esperado[0], tuple) else (str(esperado[0]),)
        if r[0] not in estados or len(r) != len(esperado):
            fallidos += 1
            print(f"{grupo}: {q}: {' '.join(r[:1])}, expected {esperado[0]}")
            continue
        malos = []
        for k, (a, b) in enumerate(zip(r[1:], esperado[1:])):
            d = diferencia(float(a), b)
            if d >= peores.get(tol, (0, ""))[0]:
                peores[tol] = (d, f"{q} ({NOMBRES[k % 6]})")
            if not d <= tol:
                malos.append(f"{NOMBRES[k % 6]} {float(a)!r}, python3-iapws {b!r}")
        if malos:
            fallidos += 1
            print(f"{grupo}: {q}: " + "; ".join(malos))
    informe.append(f"  {grupo}: {len(casos)} states")
    for tol, (d, donde) in sorted(peores.items()):
        informe.append(f"    tolerance {tol:.0e}: largest relative difference {d:.2g}, {donde}")
    return len(casos) - fallidos, fallidos


def main():
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("consulta")
    a.add_argument("--web", help="folder with iapws.js, if97.js and if97.wasm")
    args = a.parse_args()
    nativo = [args.consulta]
    aprobados = fallidos = 0
    informe = []

    errores = referencia_verificacion()
    for e in errores:
        print(e)
    fallidos += len(errores)
    verif = casos_verificacion()
    for (q, valores), r in zip(verif, preguntar(nativo, [q for q, _ in verif])):
        orden = q.split()[0]
        malos = [f"{k} {float(r[CAMPOS[orden][k]])!r}, the release {v!r}"
                 for k, v in valores if not nueve_cifras(float(r[CAMPOS[orden][k]]), v)]
        if malos:
            fallidos += 1
            print(f"verification {q}: " + "; ".join(malos))
        else:
            aprobados += 1
    informe.append(f"  verification values: {len(verif)} states, each to its nine digits")

    grupos = {"regions 1, 2, 3, 5 at (p, T)": casos_estado(),
              "vapour side (if97_vapor)": casos_vapor(),
              "saturation line": casos_saturacion(),
              "outside": casos_fuera()}
    web = ["node", os.path.join(AQUI, "consulta.mjs"), args.web] if args.web else None
    nativas = {}
    for grupo, casos in grupos.items():
        respuestas = preguntar(nativo, [q for q, _, _ in casos])
        nativas[grupo] = respuestas
        a_, f_ = comparar(grupo, casos, respuestas, informe)
        aprobados, fallidos = aprobados + a_, fallidos + f_
    if web:
        mayor = 0.0
        for grupo, casos in grupos.items():
            indices = [i for i, (q, _, _) in enumerate(casos)
                       if q.split()[0] in ("vapor", "saturacion")]
            if not indices:
                continue
            sub = [casos[i] for i in indices]
            respuestas = preguntar(web, [q for q, _, _ in sub])
            a_, f_ = comparar("WebAssembly, " + grupo, sub, respuestas, informe)
            aprobados, fallidos = aprobados + a_, fallidos + f_
            for i, r in zip(indices, respuestas):
                n = nativas[grupo][i]
                if len(n) == len(r) and n[0] == r[0]:
                    mayor = max([mayor] + [diferencia(float(x), float(y))
                                           for x, y in zip(r[1:], n[1:])])
        informe.append(f"  WebAssembly against native: largest relative difference {mayor:.2g}")
    print("IF97 library against the release's verification values and python3-iapws")
    print("\n".join(informe))
    print(f"if97: {aprobados} passed, {fallidos} failed")
    return 1 if fallidos else 0


if __name__ == "__main__":
    sys.exit(main())
