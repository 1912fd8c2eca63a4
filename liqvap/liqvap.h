// liqvap, the saturation program, as other folders use it: the
// question-and-answer cycle, the lookup, the table and the answer that is
// not a state. Everything else in liqvap/ is its own.
//
// Contract: the table is constant data; the lookup reads it and keeps no
// state a caller can see (the software extended type's kept slopes give
// back the same bits). Columns count from 0 (T) to 10 (sg) in the table's
// order, which is also the order of the result lines.
#pragma once

#include "consola.h"
#include "propiedades.h"
#include "salida.h"

namespace liqvap {

// ------------------------------------------------------------- the table

// The saturation table: 70 saturation states from 0 C to the critical
// point, by rising temperature, eleven properties each.
enum { FILAS = 70, COLUMNAS = 11 };

// Columns: T C, P Pa, vf and vg cm3/g, uf ug hf hfg hg kJ/kg, sf sg
// kJ/(kg K). T, P, vf, uf, hf and sf rise; vg, hfg and sg fall; ug and hg
// rise to their largest value (rows 59 and 58) and then fall.
extern const float data[FILAS][COLUMNAS];

// ------------------------------------------------------------ the lookup

// When val lies between rows 0 and 69 of column col, both inclusive, fills
// res (the caller's array of eleven) with the eleven properties
// interpolated between the first pair of rows whose far row reaches val,
// and returns true. Otherwise (a NaN too) returns false and leaves res
// untouched. Requires col from 0 to 10, checked in debug, sanitizer and
// fuzz builds (REQUIERE).
bool buscar(int col, float val, float res[11]);

// ------------------------------------------------------------ the dialogue

// Runs cycles until the user declines another lookup or the input ends.
void ciclo(Consola& c);

// The answer that is not a state, shared by the dialogue and by the batch
// program, which writes it in its message column. Code page 437.
#define VALOR_FUERA_DE_RANGO ABRE_EXCLAMACION "VALOR FUERA DE RANGO!"

}  // namespace liqvap
