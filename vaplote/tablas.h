// The built-in tables as CSV, one row per tabulated state, each number by
// the programs' output rule.
#pragma once

#include "flujos.h"

// vaptab: bloque, P [Pa], fila, then T, v, u, h, s; 24 blocks of 12 rows.
void tabla_vaptab(Escritor& e);

// liqvap: fila, then T, P, vf, vg, uf, ug, hf, hfg, hg, sf, sg; 70 rows.
void tabla_liqvap(Escritor& e);
