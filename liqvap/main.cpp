// liqvap: properties of saturated water and steam, looked up by any one of
// eleven saturation properties in the built-in steam table.
#include "ciclo.h"
#include "consola.h"
#include "fpu.h"

int main() {
  fpu_preparar();
  Consola& c = consola_sistema();
  liqvap::ciclo(c);
  salida_entregar(c.salida);
  return 0;
}
