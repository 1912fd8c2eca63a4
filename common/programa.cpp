/*
 * Sets up floating point, runs the cycle, then flushes its output.
 */
#include "programa.h"

#include "fpu.h"

int programa(const char* nombre, void (*ciclo)(Consola& c)) {
  fpu_preparar();
  Consola& c = consola_sistema(nombre);
  ciclo(c);
  // Off a terminal, the last texts may still be buffered.
  salida_entregar(c.salida);
  return 0;
}
