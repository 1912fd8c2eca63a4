// The message of a bad row, which says what is wrong and what to write:
// the file and line, what is wrong, the field quoted (control bytes and
// bytes that are not UTF-8 as \xHH, a long one cut), and a hint: the
// programs or properties to choose from, the decimal mark of the dialect,
// or the dialect itself for a row that does not part as it says.
#pragma once

#include <cstddef>

#include "campos.h"
#include "csv.h"

// A message under construction, at most its buffer, truncated silently.
struct Mensaje {
  char t[600];
  std::size_t n;
};

// What a message adds to say what to write.
enum Pista { NINGUNA, PROGRAMAS, DE_VAPTAB, DE_LIQVAP, DECIMALES, DIALECTO };

// The message, without "vaplote: ", of the record r from o: que, then the
// field cual when there is one, then the hint.
void mensaje_de_fila(Mensaje& m, const Registro& r, const Origen& o, const char* que,
                     const Campo* cual, Pista pista);
