// Number reading rule: digits accumulated in extended precision, scaled by
// a double-precision power of ten, rounded once to single precision.
#pragma once

#include "entrada.h"

// Reads a number from in. On LEIDO x takes the value; otherwise x keeps its
// old value and in is left failed.
Lectura leer_real(Entrada& in, float& x);
