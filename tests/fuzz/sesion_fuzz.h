// What must hold of any whole dialogue, whatever bytes were typed.
#pragma once

#include <string>

#include "consola.h"
#include "oraculo.h"

struct Columna {
  const char* etiqueta;  // "T", "P", "vf", ...
  float menor, mayor;    // the range a result may take
};

// Runs ciclo over the bytes (the first byte chooses how they arrive and
// whether the output is a terminal) with floating-point traps enabled, and
// checks: the input is never asked for after its end; every byte written
// is the one that the dialogue's model predicts (oraculo.h); there are no more
// cycles than answers 's' or 'S' typed, plus one; the output ends at a
// prompt; and in every result block each number lies in its column's range,
// the pressure (if the block has one typed) and at least one property are
// values that the reading rule gives for some text typed.
void probar_sesion(const unsigned char* datos, std::size_t n, void (*ciclo)(Consola&),
                   CicloRef modelo, const char* inicio_ciclo, const Columna* columnas,
                   int ncolumnas, int typed_p);
