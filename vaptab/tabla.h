// The superheated-vapour table: 24 pressure blocks of 12 rows. Row 0 of
// blocks 0 to 20 is saturated vapour at the block pressure; rows 1 to 11
// are superheated states on the block's temperature grid. Within a block
// every column rises from row 0 to row 11 (block 20 repeats T = 800 C in
// its last two rows).
#pragma once

namespace vaptab {

enum { BLOQUES = 24, FILAS = 12, PROPIEDADES = 5 };

// Pressure of each block, in Pa, strictly rising.
extern const float etiq[BLOQUES];

// data[r][5b + k]: block b, row r, property k (T C, v cm3/g, u kJ/kg,
// h kJ/kg, s kJ/(kg K)). The blocks stand side by side within a row, so
// the next block is five columns to the right.
extern const float data[FILAS][BLOQUES * PROPIEDADES];

}  // namespace vaptab
