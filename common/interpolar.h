// Linear interpolation between two neighbouring rows r0 and r1 that enclose
// x in the search column: (y1 - y0) / (x1 - x0) * (x - x0) + y0, in that
// order, in extended precision. With this order the search column comes out
// as x bit for bit, and x equal to a tabulated row gives that row back.
// The caller rounds the result to single precision once, when it stores it.
#pragma once

#include "extendido.h"

inline ext interpolar(float y0, float y1, float x0, float x1, float x) {
  return (ext(y1) - ext(y0)) / (ext(x1) - ext(x0)) * (ext(x) - ext(x0)) +
         ext(y0);
}
