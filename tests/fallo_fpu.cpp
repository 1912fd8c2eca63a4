// A program that faults on purpose under the programs' floating-point
// setup, after writing to the console buffer: the fault must report itself
// on standard error, end with status 3 and deliver none of that output.
#include <cfloat>
#include <cstring>

#include "consola.h"
#include "extendido.h"
#include "fpu.h"

static volatile ext cero = 0;
static volatile ext grande = LDBL_MAX;
static volatile ext resultado;

int main(int argc, char** argv) {
  fpu_preparar();
  Consola& c = consola_sistema();
  escribir(c, "R.M.T.L.\n\n\t PRESION [Pa]: ");
  const char* fallo = argc > 1 ? argv[1] : "";
  if (std::strcmp(fallo, "division") == 0) resultado = 1 / cero;
  if (std::strcmp(fallo, "dominio") == 0) resultado = cero / cero;
  if (std::strcmp(fallo, "desborde") == 0) resultado = grande * 2;
  salida_entregar(c.salida);
  return 0;
}
