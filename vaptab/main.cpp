// vaptab: properties of superheated water vapour, looked up by pressure
// and one of T, v, u, h, s in the built-in steam table.
#include "ciclo.h"
#include "consola.h"
#include "fpu.h"

int main() {
  fpu_preparar();
  Consola& c = consola_sistema();
  vaptab::ciclo(c);
  salida_entregar(c.salida);
  return 0;
}
