#include "programa.h"

#include "fpu.h"

int programa(void (*ciclo)(Consola& c)) {
  fpu_preparar();
  Consola& c = consola_sistema();
  ciclo(c);
  salida_entregar(c.salida);
  return 0;
}
