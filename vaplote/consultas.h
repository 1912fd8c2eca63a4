// vaplote's input loop: the inputs, one after another, into one output.
// The first input that holds a record decides the output's dialect (unless
// --salida or --separador does) and gives its header's further columns;
// each input is read in its own dialect, with its own decimal mark and
// line count. Before it waits for more bytes, everything answered so far
// goes out, so that a script that writes one row can read its answer.
// Notes (an input read as Windows-1252, further columns named otherwise
// than the output's) go to standard error like the bad rows' messages.
#pragma once

#include <cstddef>

#include "campos.h"
#include "csv.h"
#include "fila.h"
#include "flujos.h"

struct Consultas {
  Escritor* e;
  char forzado;   // --separador: every input's dialect and the output's, or 0
  char salida;    // --salida: the output's dialect, or 0
  char decimal;   // --decimal: every input's decimal mark and the output's, or 0
  bool nombrar;   // messages name the input ("-" for standard input)
  bool cabecera;  // the output's header is written
  char primera;   // the first input's dialect, for an output without a record
  char* nombres;  // the output's further columns' names, each ended by NUL
  std::size_t largo_nombres;
  int n_nombres;
  Lote lote;  // the records read, held until their answers go out
  Lector l;
};

void consultas_iniciar(Consultas& c, Escritor& e);

// The rows of one input (nombre, or null when no file is named); false when
// one was bad, or it could not be read.
bool consultar(Consultas& c, LeerBytes leer, void* ctx, const char* nombre);

// The output's header when no input held a record; what was kept, freed.
void consultas_terminar(Consultas& c);
