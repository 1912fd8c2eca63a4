// Linear interpolation between two neighbouring rows r0 and r1 that enclose
// x in the search column: (y1 - y0) / (x1 - x0) * (x - x0) + y0, in that
// order, in extended precision. With this order the search column comes out
// as x bit for bit wherever x - x0 and x1 - x0 are exact in the extended
// type (vaptab/busqueda.cpp proves it for its table), and x equal to the
// lower row's value gives that row back. x equal to the upper row's gives
// it back within the extended rounding, which a float does not always
// hide: liqvap's hf = 2099.3 at the critical row gives hfg -5.55e-17, not
// the tabulated 0 (vaptab's table gives every row back exactly: its tests
// hold it). The caller rounds the result to single precision once, when
// it stores it.
#pragma once

#include "extendido.h"

// The slope (y1 - y0) / (x1 - x0), the rule's first three steps. Between
// two rows of a table it depends on the rows and the search column alone,
// so a lookup may keep it for the next one: the same bits come back.
// dx = x1 - x0 is the same for every column interpolated between the two
// rows, and so is the distance x - x0: each may be worked out once.
inline ext pendiente(float y0, float y1, ext dx) { return (ext(y1) - ext(y0)) / dx; }

inline ext pendiente(float y0, float y1, float x0, float x1) {
  return pendiente(y0, y1, ext(x1) - ext(x0));
}

// The rule's last two steps, from its slope and the distance x - x0.
inline ext interpolar(ext pendiente, ext distancia, ext y0) {
  return pendiente * distancia + y0;
}

inline ext interpolar(ext pendiente, ext distancia, float y0) {
  return interpolar(pendiente, distancia, ext(y0));
}

// The slopes between two table rows for the n columns of a lookup, each
// with the lower row's value already in the extended type: what a lookup
// with the software type keeps for the next one through the same rows.
template <int N>
struct Pendientes {
  ext p[N];
  ext y0[N];
  ext operator[](int n) const { return p[n]; }
  ext inicio(int n) const { return y0[n]; }
};
