// The console as both dialogues see it: one output and one input stream,
// and the operations of the question-and-answer cycle. Output written
// before a read is delivered before the program waits for input; a read
// that the input already holds delivers nothing.
#pragma once

#include "entrada.h"
#include "escribir_real.h"
#include "salida.h"

struct Consola {
  Salida salida;
  Entrada entrada;
};

void consola_iniciar(Consola& c, Fuente fuente, void* ctx_fuente, Sumidero sumidero,
                     void* ctx_sumidero, bool terminal);

// The console of the running program: standard input and output, the
// output treated as a terminal when it is one. A stream that fails ends the
// program with "NOMBRE: error de escritura: ..." (or lectura) on standard
// error and status 1.
Consola& consola_sistema(const char* nombre = "consola");

inline void clrscr(Consola& c) { salida_borrar_pantalla(c.salida); }
inline void escribir(Consola& c, const char* s) { salida_texto(c.salida, s); }
inline void escribir(Consola& c, const Texto& t) { salida_texto(c.salida, t); }
// x by the number output rule, made in place in the output buffer.
inline void escribir_real(Consola& c, float x) {
  char* p = salida_hueco(c.salida, TEXTO_REAL_MAX);
  salida_ocupar(c.salida, texto_real(x, p));
}

Lectura leer_real(Consola& c, float& x);
Lectura leer_entero(Consola& c, short& x);
// Skips white space and takes the next byte, whatever it is.
Lectura leer_caracter(Consola& c, char& x);
