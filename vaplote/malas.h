// The message of a bad row, which says what is wrong and what to write:
// the file and line, what is wrong, the field quoted (control bytes and
// bytes that are not UTF-8 as \xHH, invisible characters as \u{FEFF}, a
// long one cut), and a hint: the programs or properties to choose from,
// the decimal mark of the file, what to write for thousands separators or
// an ambiguous comma, or the dialect itself for a row that does not part
// as it says.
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
enum Pista {
  NINGUNA,
  PROGRAMAS,
  DE_VAPTAB,
  DE_LIQVAP,
  DECIMALES,
  PISTA_MILLARES,
  PISTA_AMBIGUO,
  DIALECTO
};

// The message, without "vaplote: ", of the record r from o: que, then the
// field cual when there is one, then the hint.
void mensaje_de_fila(Mensaje& m, const Registro& r, const Origen& o, const char* que,
                     const Campo* cual, Pista pista);

// The note of an input found not to be UTF-8 at the line given, read as
// Windows-1252 from there on.
void mensaje_codificacion(Mensaje& m, const Origen& o, long linea);

// The note of a header whose further column i is named suyo, where the
// output's is salida (empty when the output has none there).
void mensaje_columna(Mensaje& m, const Registro& r, const Origen& o, int i, Campo suyo,
                     Campo salida);
