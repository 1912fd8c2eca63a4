// The fields of a row as the lookup reads them: blanks around them, the
// program's name in any case, a property by key or menu number, and a
// number by the programs' own reading rule (all three through vapor.h)
// with the decimal mark of the input: the comma in the semicolon dialect;
// in the others, the mark the file has shown first (a point, or a comma
// in a quoted field or a tab file), or the one forced.
#pragma once

#include <cstddef>

#include "csv.h"

// The fields of a lookup; any after them are carried to the answer.
enum { CAMPOS = 4 };

// Where a row comes from, for its messages and its numbers.
// Where a row comes from, for its messages and its numbers; its decimal
// mark is decided by the first number that shows one, and earlier rows
// stand.
struct Origen {
  const char* archivo;   // named in messages, or null
  Separador sep;         // the input's dialect
  bool forzado;          // by --separador, not by the first line
  bool sep_en_archivo;   // by the file's "sep=" line
  char decimal;          // '.' or ',', or 0 while no number has shown one
  bool decimal_forzado;  // by --decimal
};

// The decimal mark an input starts with: the one forced, or the
// semicolon dialect's comma, or none yet.
inline char decimal_inicial(Separador sep, char forzado) {
  return forzado ? forzado : sep == PUNTO_Y_COMA ? ',' : 0;
}

struct Campo {
  const char* p;
  std::size_t n;
};

inline Campo campo_de(const Registro& r, int i) { return {campo(r, i), largo(r, i)}; }

// The field without the white space around it.
Campo sin_blancos(Campo c);

// Whether the field is the name nombre, byte for byte (a NUL in it is no end).
// Inline, as this and the next are asked of every row.
inline bool es_nombre(Campo c, const char* nombre) {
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

// What a number field gave.
enum Numero {
  LEIDO_BIEN,
  NO_NUMERICO,  // no number, or the other decimal mark than the file's
  MILLARES,     // thousands separators, which are not read (1.234,5)
  AMBIGUO,      // "1,234" before the file has shown its decimal mark
};

// A number field read whole by the programs' reading rule with the
// input's decimal mark: " 6000 " and "6e3" are 6000; "6000 Pa" and "6e"
// are no number; with the comma, "200,5" is 200.5 and "200.5" none. The
// first mark read decides the file's, when it has none yet; "1,234" then
// is ambiguous (a thousand, or a decimal comma) and not read.
Numero leer_numero(Campo c, Origen& o, float& x);

// The field as a number without its thousands separators, the decimal
// mark given: "1.234,5" as 1234,5. Its length, at most n.
std::size_t sin_millares(Campo c, char decimal, char* t, std::size_t n);

// The property searched by, by key or menu number as the library reads
// them (the program's menu: a result line that the program cannot be
// asked by, as vaptab's pressure, is neither): its menu number, or 0.
int buscada(Campo c, bool vaptab);
