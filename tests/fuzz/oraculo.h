// An oracle for whole dialogues: a model of each program's cycle written
// from the dialogue rules, over the committed tables, the reference readers
// (referencia.h), exact interpolation (exacto.h) and the reference number
// text (texto_ref.h), with nothing of the programs' lookups, cycles or
// console. It predicts every byte of the output and compares it with what
// the program wrote.
#pragma once

#include <cstddef>
#include <string>

#include "entrada.h"

// The answers as the model reads them, from the input as the readers see
// it (limpiar_entrada). Where a number lies within a hair of halfway
// between two floats (possible only for very long numbers), bit j of
// eleccion picks the float of the j-th such number of the cycle.
struct LectorRef {
  const std::string* s;
  std::size_t i;
  unsigned eleccion;
  int dudosas;  // such numbers read so far in this cycle

  Lectura real(float& x);
  Lectura entero(short& x);
  Lectura caracter(char& c);  // skips white space, takes one byte
  void descartar_linea();     // up to and including the next line feed
  void descartar_palabra();   // up to the next white space
};

// The output as the console delivers it: texts of code page 437 with bare
// line feeds go out with CR LF to a file; on a terminal as UTF-8 with bare
// line feeds, and the screen is cleared with ESC [H ESC [2J.
struct SalidaRef {
  bool terminal;
  std::string bytes;

  void texto(const char* t);
  void real(float x);
  void borrar();
};

// (y1 - y0) / (x1 - x0) x (x - x0) + y0, each step rounded to the extended
// format, the result rounded to single precision.
float interpolar_ref(float y0, float y1, float x0, float x1, float x);

// One cycle of a program's model, from the cleared screen to the answer to
// the repeat question; false when the program ends (the answer is not 's'
// or 'S', or the input has ended).
typedef bool (*CicloRef)(LectorRef& in, SalidaRef& out);

// The repeat question and its answer, the same in both programs but for
// the question's text.
bool otra_ref(LectorRef& in, SalidaRef& out, const char* pregunta);
// A number or a selection that could not be used: the message, then the
// rest of that line is dropped.
void rechazo_ref(LectorRef& in, SalidaRef& out, const char* mensaje);

bool ciclo_vaptab_ref(LectorRef& in, SalidaRef& out);
bool ciclo_liqvap_ref(LectorRef& in, SalidaRef& out);

// Compares the program's output with the model's, cycle by cycle, from the
// input as the readers see it; on the first difference writes the input,
// the offset and both texts around it to standard error and aborts.
void comprobar_dialogo(const std::string& entrada, bool terminal, CicloRef ciclo,
                       const std::string& salida);
