// One lookup a row: programa,presion,propiedad,valor in; the same four
// fields out, then every property of the state found, written by the
// programs' number output rule, then a message when there is no state.
#pragma once

#include "csv.h"
#include "flujos.h"

// The header of the output: each column with its unit.
void escribir_cabecera(Escritor& e);

// Whether the record is an input's header: its first field is "programa".
bool es_cabecera(const Registro& r);

// Answers the record in one output row. A bad row (an unknown program or
// property, a missing field, a number the reading rule does not take
// whole, a fault in its quoting) gets its message, naming the line (and
// the file, when archivo is not null), on standard error and in the last
// column; the function then returns false.
bool responder(Escritor& e, const Registro& r, const char* archivo);

// A field as CSV: in quotes, with its quotes doubled, when it holds a
// comma, a quote or a line end.
void poner_campo(Escritor& e, const char* p, std::size_t n);

// A number by the programs' output rule.
void poner_real(Escritor& e, float x);
