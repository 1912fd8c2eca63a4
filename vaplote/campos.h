// The fields of a row as the lookup reads them: blanks around them, the
// program's name in any case, a property by key or menu number from the
// program's catalogue, and a number by the programs' own reading rule
// with the decimal mark of the input's dialect.
#pragma once

#include <cstddef>

#include "csv.h"
#include "propiedad.h"

// The fields of a lookup; any after them are carried to the answer.
enum { CAMPOS = 4 };

// Where a row comes from, for its messages and its numbers.
struct Origen {
  const char* archivo;  // named in messages, or null
  Separador sep;        // the input's dialect
  bool forzado;         // by --separador, not by the first line
};

struct Campo {
  const char* p;
  std::size_t n;
};

inline Campo campo_de(const Registro& r, int i) { return {campo(r, i), largo(r, i)}; }

// The field without the white space around it.
Campo sin_blancos(Campo c);

// Whether the field is the name, byte for byte (a NUL in it is no end).
// Inline, as this and the next are asked of every row.
inline bool es(Campo c, const char* nombre) {
  std::size_t i = 0;
  for (; i < c.n; ++i)
    if (nombre[i] == '\0' || c.p[i] != nombre[i]) return false;
  return nombre[i] == '\0';
}

// Whether the field is the name (in lower case) in any case ("VAPTAB",
// "Programa").
inline bool es_sin_caso(Campo c, const char* nombre) {
  std::size_t i = 0;
  for (; i < c.n; ++i)
    if (nombre[i] == '\0' || (c.p[i] | 0x20) != nombre[i]) return false;
  return nombre[i] == '\0';
}

// Whether the record is an input's header: its first field is "programa".
bool es_cabecera(const Registro& r);

// The menu number, read as the programs read a selection, and nothing but
// white space after it.
bool entero_entero(Campo c, short& x);

// A number field of the input's dialect, read whole by the programs'
// reading rule: " 6000 " and "6e3" are 6000; "6000 Pa" and "6e" are no
// number; in the semicolon dialect "200,5" is 200.5 and "200.5" none.
bool numero(Campo c, Separador sep, float& x);

// The property as its table column, by key or menu number (from the
// program's catalogue: a result line that is no column of the table, as
// vaptab's pressure, is neither); -1 when it is neither.
template <int N>
int propiedad(Campo c, const Propiedad (&catalogo)[N]) {
  Campo s = sin_blancos(c);
  for (const Propiedad& p : catalogo)
    if (p.columna >= 0 && es(s, p.clave)) return p.columna;
  short sel = 0;
  if (s.n > 0 && entero_entero(c, sel))
    for (const Propiedad& p : catalogo)
      if (p.columna >= 0 && p.menu > 0 && sel == p.menu) return p.columna;
  return -1;
}
