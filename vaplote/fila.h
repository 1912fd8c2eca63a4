// One lookup a row: programa,presion,propiedad,valor in; the same four
// fields out, then every property of the state found, written by the
// programs' number output rule, then a message when there is no state,
// then any further columns of the row as they came. The output is in the
// Escritor's dialect (its separator and decimal mark), and always UTF-8.
// With a decimal comma every field holding a comma, a semicolon, a tab, a
// quote or a line end is quoted, every decimal-comma number too, so that
// a spreadsheet's import reads it whole whichever separators are ticked.
#pragma once

#include "campos.h"
#include "csv.h"
#include "flujos.h"
#include "vapor.h"

// The start of an output: the byte-order mark that a spreadsheet needs to
// take the semicolon dialect as UTF-8; nothing in the others.
void empezar_salida(Escritor& e);

// The header of the output: each column with its unit, then the names of
// the further columns of the first record (its own, when it is a header;
// columna5, columna6... when it is a row), or none.
void escribir_cabecera(Escritor& e, const Registro* primero);

// Answers the record in one output row. A bad row (an unknown program or
// property, a missing field, a number the reading rule does not take
// whole, a fault in its quoting) gets its message, naming the line (and
// the file, when there is one), on standard error and in the message
// column; the function then returns false.
bool responder(Escritor& e, const Registro& r, Origen& o);

// Rows held for one library call: the lookup of a row whose fields are
// good waits in the batch, with its record, until the batch is full or
// answered (vaciar), so that the floating-point environment is entered
// and left once a batch. A row answered at once (a bad row, one that
// decides the file's decimal mark) answers the held ones before it: the
// rows and their messages go out in input order.
enum { LOTE = 64 };
struct Lote {
  Registro filas[LOTE];  // the held records, then the next one to read
  int n;                 // held
  vapor_consulta_fila consultas[LOTE];
  float estados[LOTE][VAPOR_LIQVAP_N];
  int codigos[LOTE];
  int ilegibles[LOTE];
};

void lote_iniciar(Lote& l);
void lote_liberar(Lote& l);
// The record to read the next row into.
inline Registro& siguiente(Lote& l) { return l.filas[l.n]; }
// Answers the record in siguiente(l), now or held (the answer the same
// either way); false when a row answered was bad.
bool responder(Escritor& e, Lote& l, Origen& o);
// Answers the held rows, in order; false when one was bad.
bool vaciar(Escritor& e, Lote& l, Origen& o);

// A field as CSV of the output's dialect: in quotes, with its quotes
// doubled, when it holds the separator, a quote or a line end (with a
// decimal comma, also a comma, a semicolon or a tab); each byte that is
// not UTF-8 made U+FFFD.
void poner_campo(Escritor& e, const char* p, std::size_t n);

// A column's name and unit after the output's separator (",T [°C]"), as
// the headers have them.
void poner_titulo(Escritor& e, const char* clave, const char* unidad);

// A number by the programs' output rule, with the output's decimal mark
// (a decimal comma in quotes).
void poner_real(Escritor& e, float x);
