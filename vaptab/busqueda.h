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

// Where the pressure lies, in bandera: not yet placed, equal to a block's
// pressure, or between two blocks' pressures.
enum : char { SIN_UBICAR = 'a', EN_BLOQUE = 'd', ENTRE_BLOQUES = 'i' };

// Places pressure p against the tabulated pressures: false when it lies
// outside 6000 to 32000000 Pa (both accepted), bandera then SIN_UBICAR.
// Otherwise bandera is EN_BLOQUE and marca 5b when p equals the pressure
// of block b, or ENTRE_BLOQUES and marca 5b when p lies strictly between
// blocks b and b + 1.
bool colocar(float p, char& bandera, int& marca);

// The range test and the lookup at a placed pressure p: false when v lies
// outside the block (EN_BLOQUE) or outside either of the two blocks
// (ENTRE_BLOQUES); otherwise result holds the state, and true.
bool consultar(char bandera, int marca, int k, float v, float p, float result[5]);

}  // namespace vaptab
