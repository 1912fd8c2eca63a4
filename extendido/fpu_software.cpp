// Trapping with the software extended type: it raises its exceptions
// itself, exactly where the x87 would trap. No SIGFPE handler: no
// floating-point operation raises one, and any other SIGFPE (sent by
// another process, or an integer division by zero) keeps its default
// action.
#include "ext80.h"
#include "fpu.h"

static void al_atrapar(unsigned excepcion) {
  if (excepcion & EXT80_INVALIDA) fpu_fallar(FPU_DOMINIO);
  if (excepcion & EXT80_DIVISION_CERO) fpu_fallar(FPU_DIVISION_CERO);
  fpu_fallar(FPU_DESBORDE);
}

void fpu_preparar() {
  ext80_excepciones = 0;
  ext80_al_atrapar = al_atrapar;
  ext80_trampas = EXT80_INVALIDA | EXT80_DIVISION_CERO | EXT80_DESBORDE;
}
