// vaptab, the superheated-vapour program, as other folders use it: the
// question-and-answer cycle, the lookups, the table and the two answers
// that are not a state. Everything else in vaptab/ is its own.
//
// Contract: the table is constant data; the lookups read it and keep no
// state a caller can see (the software extended type's kept slopes give
// back the same bits), so any call may come in any order. The lookups
// take a property k from 0 (T) to 4 (s) in the order of the table's
// columns, and a block as m = 5b, its first column, b from 0 to 23. Each
// "Requires" below, and those two ranges, are checked in debug, sanitizer
// and fuzz builds (REQUIERE); result is the caller's array of five, which
// no check can see.
#pragma once

#include "consola.h"
#include "propiedades.h"

namespace vaptab {

// ------------------------------------------------------------- the table

// The superheated-vapour table: 24 pressure blocks of 12 rows. Row 0 of
// blocks 0 to 20 is saturated vapour at the block pressure; rows 1 to 11
// are superheated states on the block's temperature grid. Within a block
// every column rises from row 0 to row 11 (block 20 repeats T = 800 C in
// its last two rows).
enum { BLOQUES = 24, FILAS = 12, PROPIEDADES = 5 };

// The blocks' labels (etiq: etiqueta): the pressure of each block, in Pa,
// strictly rising.
extern const float etiq[BLOQUES];

// data[r][5b + k]: block b, row r, property k (T C, v cm3/g, u kJ/kg,
// h kJ/kg, s kJ/(kg K)). The blocks stand side by side within a row, so
// the next block is five columns to the right.
extern const float data[FILAS][BLOQUES * PROPIEDADES];

// ----------------------------------------------------------- the lookups

// True when v lies between rows 0 and 11 of column m + k, both inclusive
// (never for a NaN).
bool enrango(int m, int k, float v);

// The five properties at value v of property k in block m / 5, by linear
// interpolation between the first pair of rows whose upper row reaches v.
// Requires enrango(m, k, v).
void busqueda(int m, int k, float v, float result[5]);

// The five properties at value v of property k and pressure p, which lies
// strictly between blocks m / 5 and m / 5 + 1 (so m is at most 110):
// looked up in each block, then interpolated linearly in pressure. Requires
// that placement of p and enrango in both blocks.
void entrebloques(int m, int k, float v, float p, float result[5]);

// Where the pressure lies, in bandera (the flag): not yet placed, equal to
// a block's pressure, or between two blocks' pressures. Its partner marca
// (the mark) is the first table column of the block concerned, 5b.
enum : char { SIN_UBICAR = 'a', EN_BLOQUE = 'd', ENTRE_BLOQUES = 'i' };

// Places pressure p against the tabulated pressures: false when it lies
// outside 6000 to 32000000 Pa (both accepted), bandera then SIN_UBICAR.
// Otherwise bandera is EN_BLOQUE and marca 5b when p equals the pressure
// of block b, or ENTRE_BLOQUES and marca 5b when p lies strictly between
// blocks b and b + 1. A NaN, which no reader gives, is neither outside nor
// placed: true, bandera SIN_UBICAR, marca untouched.
bool colocar(float p, char& bandera, int& marca);

// The range test and the lookup at pressure p: false when p is not placed
// (SIN_UBICAR) or v lies outside the block (EN_BLOQUE) or outside either of
// the two blocks (ENTRE_BLOQUES); otherwise result holds the state, and
// true. Requires bandera, and marca when p is placed, as colocar gave them
// for p.
bool consultar(char bandera, int marca, int k, float v, float p, float result[5]);

// ------------------------------------------------------------ the dialogue

// Runs cycles until the user declines another lookup or the input ends.
void ciclo(Consola& c);

// The two answers that are not a state, shared by the dialogue and by the
// batch program, which writes them in its message column.
#define PRESION_FUERA_DE_RANGO "PRESION FUERA DE RANGO"
#define VALOR_FUERA_DE_TABLA "EL VALOR NO ESTA AL MENOS EN UNA TABLA"

}  // namespace vaptab
