// The reading rules once more, written plainly over a whole string rather
// than over the streaming console input, to hold the console's readers to:
// where the two differ, buffering, carriage returns or lookahead went wrong.
#pragma once

#include <cstddef>
#include <string>

#include "entrada.h"

// The input as the readers see it: carriage returns dropped, cut at 0x1A.
std::string limpiar_entrada(const std::string& bruto);

struct LecturaRef {
  Lectura estado;
  float real;   // for ref_real
  short entero; // for ref_entero
  std::size_t fin;  // index of the first byte not used up
};

LecturaRef ref_real(const std::string& s, std::size_t i);
LecturaRef ref_entero(const std::string& s, std::size_t i);
