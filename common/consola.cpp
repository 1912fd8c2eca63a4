/*
 * Ties an output and an input stream into one console and reads from it, leaving numbers to the
 * input stream's own readers.
 */
#include "consola.h"

#include "leer_entero.h"
#include "leer_real.h"

void consola_iniciar(Consola& c, Fuente fuente, void* ctx_fuente, Sumidero sumidero,
                     void* ctx_sumidero, bool terminal) {
  salida_iniciar(c.salida, sumidero, ctx_sumidero, terminal);
  entrada_iniciar(c.entrada, fuente, ctx_fuente, &c.salida);
}

Lectura leer_real(Consola& c, float& x) { return leer_real(c.entrada, x); }

Lectura leer_entero(Consola& c, short& x) { return leer_entero(c.entrada, x); }

Lectura leer_caracter(Consola& c, char& x) {
  Entrada& in = c.entrada;
  // A failure or end already recorded is returned at once, with x untouched.
  if (in.estado != LEIDO) return in.estado;
  int b = entrada_saltar_blancos(in);
  if (b == -1) return in.estado = FIN;
  // The skip only looks at the byte; this consumes it.
  entrada_tomar(in);
  x = static_cast<char>(b);
  return LEIDO;
}
