// Lookups in the superheated table: the range of a pressure block, the
// state inside one block, and the state between two neighbouring blocks.
#pragma once

namespace vaptab {

// True when v lies between rows 0 and 11 of column m + k, both inclusive.
bool enrango(int m, int k, float v);

// The five properties at value v of property k in block m / 5, by linear
// interpolation between the first pair of rows whose upper row reaches v.
// Requires enrango(m, k, v).
void busqueda(int m, int k, float v, float result[5]);

// How many of the pressures of blocks desde to hasta do not reach p: as
// they rise strictly, the first block whose pressure reaches p is desde
// plus that count (hasta + 1 when none does).
int bloques_abajo(float p, int desde, int hasta);

// The five properties at value v of property k and pressure p, which lies
// strictly between blocks m / 5 and m / 5 + 1: looked up in each block,
// then interpolated linearly in pressure. Requires v in range in both.
void entrebloques(int m, int k, float v, float p, float result[5]);

}  // namespace vaptab
