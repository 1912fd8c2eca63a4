// The saturation table: 70 saturation states from 0 C to the critical
// point, by rising temperature, eleven properties each.
#pragma once

namespace liqvap {

enum { FILAS = 70, COLUMNAS = 11 };

// Columns: T C, P Pa, vf and vg cm3/g, uf ug hf hfg hg kJ/kg, sf sg
// kJ/(kg K). T, P, vf, uf, hf and sf rise; vg, hfg and sg fall; ug and hg
// rise to their largest value (rows 59 and 58) and then fall.
extern const float data[FILAS][COLUMNAS];

}  // namespace liqvap
