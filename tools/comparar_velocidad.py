#!/usr/bin/python3
"""Times the programs against IAPWS-IF97 on the same states, side by side.

N states (10000 by default) are looked up by piping N cycles through one
run of vaptab and one of liqvap, and computed by IAPWS-IF97 (Debian's
python3-iapws) one by one; prints the time per state of each and the ratio.

    tools/comparar_velocidad.py [--n N] [--build DIR]
"""

import argparse
import os
import random
import subprocess
import time

from iapws import IAPWS97

import gentablas

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def estados_vapor(n, azar):
    """(p in Pa, T in C) states inside the superheated table: a pressure
    between two tabulated ones and a temperature inside both blocks."""
    etiq = gentablas.ETIQ
    bloques = gentablas.bloques()
    estados = []
    while len(estados) < n:
        b = azar.randrange(len(etiq) - 1)
        p = round(azar.uniform(etiq[b], etiq[b + 1]))
        bajo = float(max(bloques[b][0][0], bloques[b + 1][0][0]))
        alto = float(min(bloques[b][11][0], bloques[b + 1][11][0]))
        estados.append((p, round(azar.uniform(bajo + 0.01, alto - 0.01), 2)))
    return estados


def estados_saturacion(n, azar):
    return [round(azar.uniform(0.5, 370), 2) for _ in range(n)]


def correr(programa, entrada):
    inicio = time.perf_counter()
    r = subprocess.run([programa], input=entrada, stdout=subprocess.PIPE,
                       check=True)
    return time.perf_counter() - inicio, r.stdout


def main():
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("--n", type=int, default=10000)
    a.add_argument("--build", default=os.path.join(RAIZ, "build"))
    args = a.parse_args()
    azar = random.Random(1)
    vapor = estados_vapor(args.n, azar)
    saturacion = estados_saturacion(args.n, azar)

    entrada_vapor = "".join(f"{p} 1 {t} s\n" for p, t in vapor) + "n\n"
    entrada_sat = "".join(f"1 {t} s\n" for t in saturacion) + "n\n"
    t_vaptab, salida_v = correr(os.path.join(args.build, "vaptab"), entrada_vapor.encode())
    t_liqvap, salida_l = correr(os.path.join(args.build, "liqvap"), entrada_sat.encode())
    assert salida_v.count(b"v= ") == args.n, "vaptab did not answer every state"
    assert salida_l.count(b"vg=  ") == args.n, "liqvap did not answer every state"

    inicio = time.perf_counter()
    for p, t in vapor:
        IAPWS97(P=p / 1e6, T=t + 273.15).h
    t_iapws_v = time.perf_counter() - inicio
    inicio = time.perf_counter()
    for t in saturacion:
        IAPWS97(T=t + 273.15, x=0).h
        IAPWS97(T=t + 273.15, x=1).h
    t_iapws_l = time.perf_counter() - inicio

    n = args.n
    print(f"{n} states, one process each, time per state:")
    print(f"  superheated  vaptab {t_vaptab / n * 1e6:9.2f} us   "
          f"IAPWS-IF97 {t_iapws_v / n * 1e6:9.2f} us   ratio {t_iapws_v / t_vaptab:7.1f}")
    print(f"  saturated    liqvap {t_liqvap / n * 1e6:9.2f} us   "
          f"IAPWS-IF97 {t_iapws_l / n * 1e6:9.2f} us   ratio {t_iapws_l / t_liqvap:7.1f}")


if __name__ == "__main__":
    main()
