#!/usr/bin/python3
"""Writes the steam tables of vaptab and liqvap as C++ source.

Every entry that the tables do not fix by hand is computed from IAPWS-IF97
(Debian's python3-iapws; run with Debian's own /usr/bin/python3), rounded to
the precision of the printed steam tables the programs were made from, and
checked against every ordering rule the lookups rely on. The fixed entries
(end rows of each pressure block, the saturation rows at both ends, and a
few coarser rows) are taken exactly as they stand below.

It also writes web/diagrama.json, the data of the web page's T-s diagram
from the same rows: liqvap's saturation dome and vaptab's isobars; and
from the catalogue of properties (tools/propiedades.py) each program's
propiedades.h and the page's web/propiedades.json, and the programs'
questions as the page reads a run by them, web/preguntas.js.

    tools/gentablas.py           rewrite every file it makes
    tools/gentablas.py --check   fail if any of them differs from what it makes
"""

import os
import sys
from decimal import Decimal, ROUND_HALF_EVEN

import iapws
from iapws import IAPWS97

import propiedades

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
D = Decimal

# ---------------------------------------------------------------- rounding


def a_paso(x, paso):
    """x rounded to a multiple of paso (a Decimal such as D('0.1'))."""
    return D(x).quantize(D(paso), rounding=ROUND_HALF_EVEN)


def a_cifras(x, cifras):
    """x rounded to the given number of significant figures."""
    d = D(x)
    exponente = d.adjusted() - cifras + 1
    return d.quantize(D(1).scaleb(exponente), rounding=ROUND_HALF_EVEN)


def volumen_vapor(v):
    """Superheated v in cm3/g: four significant figures, five from 10000."""
    return a_cifras(v, 5 if v >= 10000 else 4)


def literal(d):
    """A C++ float literal for the Decimal d, its shortest plain form."""
    d = D(d).normalize()
    texto = format(d, "f")
    if "." not in texto:
        texto += ".0"
    return texto + "f"


# ------------------------------------------------ superheated vapour table

ETIQ = [6000, 35000, 70000, 100000, 150000, 300000, 500000, 700000, 1000000,
        1500000, 2000000, 3000000, 4000000, 6000000, 8000000, 10000000,
        12000000, 14000000, 16000000, 18000000, 20000000, 24000000, 28000000,
        32000000]  # Pa

# Temperatures of rows 1 to 11 of each block, in degrees C.
_G0 = [80, 120, 160, 200, 240, 280, 320, 360, 400, 440, 500]
_G2 = [100, 120, 160, 200, 240, 280, 320, 360, 400, 440, 500]
_G4 = [120, 160, 200, 240, 280, 320, 360, 400, 440, 500, 600]
_G5 = [160, 200, 240, 280, 320, 360, 400, 440, 500, 600, 700]
_G6 = [180, 200, 240, 280, 320, 360, 400, 440, 500, 600, 700]
_G8 = [200, 240, 280, 320, 360, 400, 440, 500, 540, 600, 640]
_G10 = [240, 280, 320, 360, 400, 440, 500, 540, 600, 640, 700]
_G12 = [280, 320, 360, 400, 440, 500, 540, 600, 640, 700, 740]
_G14 = [320, 360, 400, 440, 480, 520, 560, 600, 640, 700, 740]
_G16 = [360, 400, 440, 480, 520, 560, 600, 640, 700, 740, 800]
_G20 = [400, 440, 480, 520, 560, 600, 640, 700, 740, 800, 800]
_G21 = [440, 480, 520, 560, 600, 640, 700, 740, 800, 900, 1000]
REJILLA = ([_G0] * 2 + [_G2] * 2 + [_G4, _G5] + [_G6] * 2 + [_G8] * 2 +
           [_G10] * 2 + [_G12] * 2 + [_G14] * 2 + [_G16] * 4 + [_G20] +
           [_G21] * 3)

# Blocks 0 and 1 are fixed whole: rows 0 to 11, each T, v, u, h, s.
BLOQUES_FIJOS = {
    0: """36.16 23739 2425 2567.4 8.3304
          80 27132 2487.3 2650.1 8.5804
          120 30219 2544.7 2726 8.784
          160 33302 2602.7 2802.5 8.9693
          200 36383 2661.4 2879.7 9.1398
          240 39462 2721 2957.8 9.2982
          280 42540 2781.5 3036.8 9.4464
          320 45618 2843 3116.7 9.5859
          360 48696 2905.5 3197.7 9.718
          400 51774 2969 3279.6 9.8435
          440 54851 3033.5 3362.6 9.9633
          500 59467 3132.3 3489.1 10.134""",
    1: """72.69 4526 2473 2631.4 7.7158
          80 4625 2483.7 2645.6 7.7564
          120 5163 2542.4 2723.1 7.9644
          160 5696 2601.2 2800.6 8.1519
          200 6228 2660.4 2878.4 8.3237
          240 6758 2720.3 2956.8 8.4828
          280 7287 2780.9 3036 8.6314
          320 7815 2842.5 3116.1 8.7712
          360 8344 2905.1 3197.1 8.9034
          400 8872 2968.6 3279.2 9.0291
          440 9400 3033.2 3362.2 9.149
          500 10192 3132.1 3488.8 9.3194""",
}

# Rows 0 and 11 of blocks 2 to 23 (T v u h s, then T v u h s). A "*" is an
# entry computed below: saturated vapour at 150000 Pa (h and s), the
# saturation temperature at 18000000 Pa, and u at 150000 Pa and 600 C.
EXTREMOS = """
 2 89.95 2365 2494.5 2660 7.4797      500 5095 3131.8 3488.5 8.9991
 3 99.63 1694 2506.1 2675.5 7.3594    500 3565 3131.6 3488.1 8.8342
 4 111.37 1159 2519.7 * *             600 2685 * 3704.3 8.9101
 5 133.55 606 2543.6 2725.3 6.9919    700 1500 3450 4000 8.7
 6 151.86 374.9 2561.2 2748.7 6.8213  700 896.9 3477.5 3925.9 8.5952
 7 164.97 272.9 2572.5 2763.5 6.708   700 640.3 3476.6 3924.8 8.4391
 8 179.91 194.4 2583.6 2778.1 6.5865  640 419.8 3367.4 3787.2 8.129
 9 198.32 131.8 2594.5 2792.2 6.4448  640 279.3 3364.8 3783.8 7.9391
10 212.42 99.6 2600.3 2799.5 6.3409   700 223.2 3470.9 3917.4 7.9487
11 233.9 66.7 2604.1 2804.2 6.1869    700 148.4 3466.5 3911.7 7.7571
12 250.4 49.78 2602.3 2801.4 6.0701   740 115.7 3536.6 3999.6 7.7141
13 275.64 32.44 2589.7 2784.3 5.8892  740 76.77 3528.3 3989.2 7.519
14 295.06 23.52 2569.8 2758 5.7432    740 57.29 3520.4 3978.7 7.3782
15 311.06 18.03 2544.4 2724.7 5.6141  740 45.6 3512.1 3968.1 7.267
16 324.75 14.26 2513.7 2684.9 5.4924  800 38 3600 4050 7.27
17 336.75 11.49 2476.8 2637.6 5.3717  800 34 3580 4046 7.2
18 347.44 9.31 2431.7 2580.6 5.2455   800 30 3500 4035 7.19
19 * 7.49 2374.3 2509.1 5.1044        800 25 3600 4020 7.16
20 365.81 5.83 2293 2409.7 4.9269     800 24 3700 4200 7.15
21 400 6.73 2477.8 2639.4 5.2393      1000 22 3800 4350 7.2
22 400 3.83 2223.5 2330.7 4.7494      1000 20 3900 4600 7.25
23 400 2.36 1980.4 2055.9 4.3239      1000 18.33 3955 4650 7.3
"""

# Two inner rows fixed by hand: the lower 800 C row of 20000000 Pa and the
# coarse 900 C row of 24000000 Pa.
FILAS_FIJAS = {
    (20, 10): "800 23.85 3592.7 4069.7 7.0544",
    (21, 10): "900 20 3650 4250 7.1",
}


def fila(texto):
    return [D(x) for x in texto.split()]


def vapor(p, t):
    """v u h s of water at p Pa and t C, rounded as a steam table prints."""
    w = IAPWS97(P=p / 1e6, T=t + 273.15)
    return [volumen_vapor(w.v * 1e3), a_paso(w.u, "0.1"), a_paso(w.h, "0.1"),
            a_paso(w.s, "0.0001")]


def extremos():
    filas = {}
    for linea in EXTREMOS.strip().splitlines():
        c = linea.split()
        b = int(c[0])
        filas[b] = (c[1:6], c[6:11])
    return filas


def completar_extremos(b, cero, once):
    """Fills the computed entries of rows 0 and 11 of block b."""
    p = D(ETIQ[b]) / D(1000000)  # MPa, so that p v is in kJ/kg
    if b == 4:
        u, v = D(cero[2]), D(cero[1])
        cero[3] = str(a_paso(u + p * v, "0.1"))  # h = u + P v
        sat = IAPWS97(P=ETIQ[b] / 1e6, x=1)
        cero[4] = str(a_paso(sat.s, "0.0001"))
        h, v = D(once[3]), D(once[1])
        once[2] = str(a_paso(h - p * v, "0.1"))  # u = h - P v
    if b == 19:
        sat = IAPWS97(P=ETIQ[b] / 1e6, x=1)
        cero[0] = str(a_paso(sat.T - 273.15, "0.01"))
    return fila(" ".join(cero)), fila(" ".join(once))


def bloques():
    """The 24 blocks, each a list of 12 rows of [T, v, u, h, s]."""
    ext = extremos()
    todos = []
    for b, p in enumerate(ETIQ):
        if b in BLOQUES_FIJOS:
            todos.append([fila(l) for l in BLOQUES_FIJOS[b].splitlines()])
            continue
        cero, once = completar_extremos(b, list(ext[b][0]), list(ext[b][1]))
        filas = [cero]
        for r in range(1, 11):
            t = REJILLA[b][r - 1]
            if (b, r) in FILAS_FIJAS:
                filas.append(fila(FILAS_FIJAS[(b, r)]))
            else:
                filas.append([D(t)] + vapor(p, t))
        filas.append(once)
        todos.append(filas)
    return todos


def comprobar_vapor(todos):
    problemas = []
    assert all(a < b for a, b in zip(ETIQ, ETIQ[1:])), "pressures must rise"
    for b, filas in enumerate(todos):
        assert len(filas) == 12
        assert filas[-1][0] == REJILLA[b][-1]
        for r in range(1, 12):
            assert filas[r][0] == REJILLA[b][r - 1], (b, r)
        for k in range(5):
            if filas[0][k] == filas[1][k]:
                problemas.append(f"block {b}: rows 0 and 1 equal in column {k}")
            for r in range(11):
                a, s = filas[r][k], filas[r + 1][k]
                repetido_800 = b == 20 and r == 10 and k == 0
                if repetido_800:
                    if a != s:
                        problemas.append("block 20: rows 10 and 11 must both be 800 C")
                elif not a < s:
                    problemas.append(f"block {b} column {k}: row {r} {a} "
                                     f"not below row {r + 1} {s}")
    t4 = todos[4][0]
    if not D("2691.5") < t4[3] < D("2706.3"):
        problemas.append(f"150000 Pa saturated h {t4[3]} out of its bounds")
    if not D("7.1296") < t4[4] < D("7.2387"):
        problemas.append(f"150000 Pa saturated s {t4[4]} out of its bounds")
    if not D(340) < todos[19][0][0] < D(360):
        problemas.append("18000000 Pa saturation temperature out of bounds")
    return problemas


# ------------------------------------------------------- saturation table

# Rows fixed by hand: T P vf vg uf ug hf hfg hg sf sg.
SATURACION_FIJA = {
    0: "0 611 1 206278 -0.03 2375.4 -0.02 2501.4 2501.3 0.0001 9.1565",
    1: "4 813 1.00011 157232 16.77 2380.9 16.78 2491.9 2508.7 0.061 9.0514",
    2: "5 872 1.00013 147120 20.97 2382.3 20.98 2489.6 2510.6 0.0761 9.0257",
    3: "6 935 1.00017 137734 25.19 2383.6 25.2 2487.2 2512.4 0.0912 9.0003",
    4: "8 1072 1.0002 120917 33.59 2386.4 33.6 2482.5 2516.1 0.1212 8.9501",
    5: "10 1228 1.00044 106379 42 2389.2 42.01 2477.7 2519.8 0.151 8.9008",
    6: "11 1312 1.00048 99857 46.2 2390.5 46.2 2475.4 2521.6 0.1658 8.8765",
    7: "12 1402 1.0005 93784 50.41 2391.9 50.41 2473 2523.4 0.1806 8.8524",
    68: "360 18650000 1.8925 6.945 1725.2 2351.5 1760.5 720.5 2481 3.9147 5.0526",
    69: "374.14 22090000 3.155 3.155 2029.6 2029.6 2099.3 0 2099.3 4.4298 4.4298",
}

TEMPERATURAS = ([0, 4, 5, 6, 8] + list(range(10, 37)) + [38] +
                list(range(40, 101, 5)) + list(range(110, 301, 10)) +
                [320, 340, 360] + [D("374.14")])

# The columns, their direction from row 0 to row 69 (+1 rising, -1
# falling, 0 rising to a largest value and then falling).
COLUMNAS = ["T", "P", "vf", "vg", "uf", "ug", "hf", "hfg", "hg", "sf", "sg"]
SENTIDO = [+1, +1, +1, -1, +1, 0, +1, -1, 0, +1, -1]
MAXIMO = {5: (59, D(2604)), 8: (58, D(2804))}  # column: (row, value)
ATMOSFERA = (45, D(101325))  # row of 100 C: the standard atmosphere, in Pa


def saturacion_calculada(i, t):
    f = IAPWS97(T=t + 273.15, x=0)
    g = IAPWS97(T=t + 273.15, x=1)
    p = D(101325) if i == ATMOSFERA[0] else a_cifras(f.P * 1e6, 4)
    return [D(t), p,
            a_paso(f.v * 1e3, "0.0001"), a_cifras(g.v * 1e3, 5),
            a_paso(f.u, "0.01"), a_paso(g.u, "0.1"),
            a_paso(f.h, "0.01"), a_paso(g.h - f.h, "0.1"), a_paso(g.h, "0.1"),
            a_paso(f.s, "0.0001"), a_paso(g.s, "0.0001")]


def saturacion():
    filas = []
    for i, t in enumerate(TEMPERATURAS):
        if i in SATURACION_FIJA:
            filas.append(fila(SATURACION_FIJA[i]))
        else:
            filas.append(saturacion_calculada(i, t))
    for k, (i, valor) in MAXIMO.items():
        filas[i][k] = valor
    return filas


def comprobar_saturacion(filas):
    problemas = []
    assert len(filas) == 70
    for i, t in enumerate(TEMPERATURAS):
        assert filas[i][0] == D(t), i
    for k, nombre in enumerate(COLUMNAS):
        columna = [f[k] for f in filas]
        for i in range(69):
            a, s = columna[i], columna[i + 1]
            if a == s:
                problemas.append(f"{nombre}: rows {i} and {i + 1} equal")
            sube = a < s
            if SENTIDO[k] == +1 and not sube or SENTIDO[k] == -1 and sube:
                problemas.append(f"{nombre}: rows {i} and {i + 1} out of order")
            if SENTIDO[k] == 0:
                cima = MAXIMO[k][0]
                if (i < cima) != sube:
                    problemas.append(f"{nombre}: rows {i} and {i + 1} out of order")
        if SENTIDO[k] == 0:
            cima, valor = MAXIMO[k]
            if columna[cima] != valor or max(columna) != valor:
                problemas.append(f"{nombre}: largest value not {valor} at row {cima}")
            if not columna[0] > columna[69]:
                problemas.append(f"{nombre}: must read as falling from its end rows")
        elif (columna[0] < columna[69]) != (SENTIDO[k] == +1):
            problemas.append(f"{nombre}: end rows give the wrong direction")
    critico = filas[69]
    for liquido, vapor_ in ((2, 3), (4, 5), (6, 8), (9, 10)):
        if critico[liquido] != critico[vapor_]:
            problemas.append(f"critical row: {COLUMNAS[liquido]} differs")
    if critico[7] != 0:
        problemas.append("critical row: hfg is not 0")
    if filas[ATMOSFERA[0]][1] != ATMOSFERA[1]:
        problemas.append("100 C row: P is not the standard atmosphere")
    return problemas


# ------------------------------------------------------------ C++ source

CABECERA = ("// Generated by tools/gentablas.py from IAPWS-IF97 (python3-iapws "
            "{version}); do not edit.\n")


# The generated sources are laid out by this file, one row of the table a
# line, not by the formatter (tools/estilo.sh), which leaves them alone.
FORMATO_FUERA = "// clang-format off\n\n"


def fuente_vapor(todos):
    s = [CABECERA.format(version=iapws.__version__)]
    s.append("// Superheated vapour: 24 pressure blocks of 12 rows, each row "
             "T [C], v [cm3/g],\n// u [kJ/kg], h [kJ/kg], s [kJ/(kg K)]; "
             "block b, row r, property k is data[r][5b + k].\n")
    s.append('#include "vaptab.h"\n\n')
    s.append(FORMATO_FUERA)
    s.append("namespace vaptab {\n\n")
    s.append("static_assert(static_cast<int>(PROPIEDADES) == COLUMNAS_TABLA,\n"
             "              \"a block's columns are the catalogue's (tools/propiedades.py)\");\n\n")
    s.append("const float etiq[24] = {  /* Pa */\n")
    for i in range(0, 24, 6):
        s.append("    " + " ".join(literal(p) + "," for p in ETIQ[i:i + 6]) + "\n")
    s.append("};\n\nconst float data[12][120] = {\n")
    for r in range(12):
        s.append(f"    {{  // row {r}\n")
        for b in range(24):
            valores = ", ".join(literal(x) for x in todos[b][r])
            s.append(f"        {valores},  // {ETIQ[b]} Pa\n")
        s.append("    },\n")
    s.append("};\n\n}  // namespace vaptab\n")
    return "".join(s)


def fuente_saturacion(filas):
    s = [CABECERA.format(version=iapws.__version__)]
    s.append("// Saturated water: 70 rows from 0 C to the critical point, each "
             "T [C], P [Pa],\n// vf, vg [cm3/g], uf, ug, hf, hfg, hg [kJ/kg], "
             "sf, sg [kJ/(kg K)].\n")
    s.append('#include "liqvap.h"\n\n')
    s.append(FORMATO_FUERA)
    s.append("namespace liqvap {\n\n")
    s.append("static_assert(static_cast<int>(COLUMNAS) == COLUMNAS_TABLA,\n"
             "              \"the table's columns are the catalogue's (tools/propiedades.py)\");\n\n")
    s.append("const float data[70][11] = {\n")
    for i, f in enumerate(filas):
        s.append("    {" + ", ".join(literal(x) for x in f) + f"}},  // row {i}\n")
    s.append("};\n\n}  // namespace liqvap\n")
    return "".join(s)


def numero(d):
    """A Decimal as a JSON number: its shortest plain form."""
    texto = format(D(d).normalize(), "f")
    return texto[:-2] if texto.endswith(".0") else texto


def diagrama(todos, filas):
    """The T-s diagram's data: [T, sf, sg] of each saturation row, and for
    each pressure block its rows as [s, T], in kJ/(kg K) and C."""
    s = ["{\n", '  "saturacion": [\n']
    s.append(",\n".join(f"    [{numero(f[0])}, {numero(f[9])}, {numero(f[10])}]"
                        for f in filas))
    s.append("\n  ],\n")
    s.append('  "isobaras": [\n')
    bloques_ = []
    for b, filas_b in enumerate(todos):
        puntos = ", ".join(f"[{numero(f[4])}, {numero(f[0])}]" for f in filas_b)
        bloques_.append(f'    {{"p": {ETIQ[b]}, "puntos": [{puntos}]}}')
    s.append(",\n".join(bloques_))
    s.append("\n  ]\n}\n")
    return "".join(s)


def comprobar_columnas():
    """The catalogue's table columns, by key, are the columns written here."""
    problemas = []
    for programa, columnas in (("vaptab", ["T", "v", "u", "h", "s"]), ("liqvap", COLUMNAS)):
        dadas = sorted((p[1], p[0]) for p in propiedades.PROPIEDADES[programa] if p[1] is not None)
        if [clave for _, clave in dadas] != columnas:
            problemas.append(f"{programa}: the catalogue's columns are not the table's {columnas}")
    return problemas


def main():
    comprobar = "--check" in sys.argv[1:]
    todos = bloques()
    filas = saturacion()
    problemas = (comprobar_vapor(todos) + comprobar_saturacion(filas) +
                 propiedades.comprobar() + comprobar_columnas())
    for p in problemas:
        print("gentablas: " + p, file=sys.stderr)
    if problemas:
        return 1
    salidas = {
        os.path.join(RAIZ, "vaptab", "tabla.cpp"): fuente_vapor(todos),
        os.path.join(RAIZ, "liqvap", "tabla.cpp"): fuente_saturacion(filas),
        os.path.join(RAIZ, "web", "diagrama.json"): diagrama(todos, filas),
        os.path.join(RAIZ, "web", "propiedades.json"): propiedades.json_pagina(),
    }
    aviso = "// Generated by tools/gentablas.py from tools/propiedades.py; do not edit.\n"
    salidas[os.path.join(RAIZ, "web", "preguntas.js")] = propiedades.preguntas_js(aviso)
    for programa in propiedades.PROPIEDADES:
        salidas[os.path.join(RAIZ, programa, "propiedades.h")] = \
            propiedades.cabecera_cpp(programa, aviso)
    distinto = False
    for ruta, texto in salidas.items():
        actual = open(ruta, encoding="utf-8").read() if os.path.exists(ruta) else None
        if comprobar:
            if actual != texto:
                print(f"gentablas: {os.path.relpath(ruta, RAIZ)} differs from "
                      "what tools/gentablas.py makes", file=sys.stderr)
                distinto = True
        elif actual != texto:
            with open(ruta, "w", encoding="utf-8") as f:
                f.write(texto)
    return 1 if distinto else 0


if __name__ == "__main__":
    sys.exit(main())
