// A program that faults on purpose under the programs' floating-point
// setup, after writing to the console buffer: the fault must report itself
// on standard error, end with status 3 and deliver none of that output.
#include <cstring>
#if !defined(_WIN32)
#include <csignal>
#include <unistd.h>
#endif

#include "consola.h"
#include "extendido.h"
#include "fpu.h"

// Read at run time, so that no compiler can fold the faulting operation.
static volatile int cero = 0;
static volatile double grande = 1e300;

int main(int argc, char** argv) {
  fpu_preparar();
  Consola& c = consola_sistema();
  escribir(c, "R.M.T.L.\n\n\t PRESION [Pa]: ");
  const char* fallo = argc > 1 ? argv[1] : "";
  ext r = 0;
  if (std::strcmp(fallo, "division") == 0) r = ext(1) / ext(cero);
  if (std::strcmp(fallo, "dominio") == 0) r = ext(cero) / ext(cero);
  if (std::strcmp(fallo, "desborde") == 0) {
    r = ext(grande);
    for (int i = 0; i < 5; ++i) r = r * r;  // 1e300^32 is past 1.19e4932
  }
#if !defined(_WIN32)
  // SIGFPE from a process, not from the arithmetic: no fault report.
  if (std::strcmp(fallo, "senal") == 0) kill(getpid(), SIGFPE);
#endif
  salida_entregar(c.salida);
  return a_float(r) == 0 ? 0 : 1;
}
