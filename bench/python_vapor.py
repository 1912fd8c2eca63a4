#!/usr/bin/python3
"""The Python module's cost per state beside python3-iapws's.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_vapor.py [--estados N]

Draws the states the IF97 comparison uses (tools/comparar_velocidad.py):
vaptab searched by temperature in region 2, liqvap by temperature or by
pressure, half and half. Times, best of five:
- the array call, vapor.vaptab(presiones, "T", temperaturas) on N states,
  with every one of its columns read out as doubles (r[c] for each key),
  and the same for liqvap;
- one call a state, vapor.vaptab(p, "T", t), on N / 100 states;
- python3-iapws, IAPWS97(P=, T=) a state (liqvap's: T= or P= with x=0
  and x=1), on 2,000 states.
Prints the machine, the cost of a state of each, and the ratios.
"""

import argparse
import os
import platform
import time

import numpy as np

import vapor


def maquina():
    modelo = "?"
    with open("/proc/cpuinfo") as f:
        for linea in f:
            if linea.startswith("model name"):
                modelo = linea.split(":", 1)[1].strip()
                break
    carga = os.getloadavg()[0]
    return (f"{modelo}, {os.cpu_count()} processors, {platform.system()} "
            f"{platform.release()}, Python {platform.python_version()}, numpy {np.__version__}; "
            f"load average (1 min) {carga:.1f}")


def estados(n, semilla):
    """vaptab's (pressure Pa, T °C) in region 2, at least 0.5 °C above the
    saturation temperature (liqvap's) and inside both blocks around the
    pressure, and liqvap's (key, value)."""
    rng = np.random.default_rng(semilla)
    p = rng.uniform(6000, 16.5e6, 2 * n)
    tsat = vapor.liqvap("P", p)["T"]
    t = rng.uniform(tsat + 0.5, 800)
    en_tabla = vapor.vaptab(p, "T", t).codigos == 0
    p, t = p[en_tabla][:n], t[en_tabla][:n]
    lq = [("T", v) if i % 2 == 0 else ("P", w)
          for i, (v, w) in enumerate(zip(rng.uniform(0.5, 350, n), rng.uniform(1e3, 16.5e6, n)))]
    return list(zip(p.tolist(), t.tolist())), lq


def mejor(f, veces=5):
    t = []
    for _ in range(veces):
        a = time.perf_counter()
        f()
        t.append(time.perf_counter() - a)
    return min(t)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--estados", type=int, default=1000000)
    n = ap.parse_args().estados
    vt, lq = estados(n, 1)
    p = np.array([x[0] for x in vt])
    t = np.array([x[1] for x in vt])
    claves = np.array([x[0] for x in lq])
    valores = np.array([x[1] for x in lq])
    print(f"Machine: {maquina()}")
    print(f"vapor {vapor.VERSION}; N = {n} states of each program")

    def lote_vaptab():
        r = vapor.vaptab(p, "T", t)
        return [r[c] for c in r.claves]

    def lote_liqvap():
        r = vapor.liqvap(claves, valores)
        return [r[c] for c in r.claves]

    m = n // 100

    def uno_vaptab():
        for i in range(m):
            vapor.vaptab(vt[i][0], "T", vt[i][1])

    def uno_liqvap():
        for i in range(m):
            vapor.liqvap(*lq[i])

    filas = [("vaptab, array call", mejor(lote_vaptab) / n),
             ("liqvap, array call", mejor(lote_liqvap) / n),
             ("vaptab, one call a state", mejor(uno_vaptab) / m),
             ("liqvap, one call a state", mejor(uno_liqvap) / m)]
    try:
        from iapws import IAPWS97
    except ImportError:
        IAPWS97 = None
        print("python3-iapws not found (apt-get install python3-iapws): no ratio")
    if IAPWS97:
        k = 2000

        def iapws_vaptab():
            for i in range(k):
                IAPWS97(P=vt[i][0] / 1e6, T=vt[i][1] + 273.15)

        def iapws_liqvap():
            for i in range(k):
                clave, v = lq[i]
                arg = {"T": v + 273.15} if clave == "T" else {"P": v / 1e6}
                IAPWS97(x=0, **arg)
                IAPWS97(x=1, **arg)

        filas += [("python3-iapws, vaptab's states", mejor(iapws_vaptab, 1) / k),
                  ("python3-iapws, liqvap's states", mejor(iapws_liqvap, 1) / k)]
    for nombre, s in filas:
        print(f"  {nombre:32s} {s * 1e6:10.3f} µs a state")
    if IAPWS97:
        d = dict(filas)
        for prog in ("vaptab", "liqvap"):
            ref = d[f"python3-iapws, {prog}'s states"]
            print(f"  {prog}: the array call {ref / d[f'{prog}, array call']:.0f} times faster "
                  f"than python3-iapws, one call a state "
                  f"{ref / d[f'{prog}, one call a state']:.0f} times")


if __name__ == "__main__":
    main()
