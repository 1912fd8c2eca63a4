// Trapping on the x87 under Windows: an unmasked exception arrives as a
// structured exception, whose code names the fault.
#include <windows.h>

#include "fpu.h"
#include "fpu_x87.h"

static LONG WINAPI al_fallar(EXCEPTION_POINTERS* e) {
  switch (e->ExceptionRecord->ExceptionCode) {
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
      fpu_fallar(FPU_DIVISION_CERO);
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_INT_OVERFLOW:
      fpu_fallar(FPU_DESBORDE);
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_STACK_CHECK:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case STATUS_FLOAT_MULTIPLE_TRAPS:
    case STATUS_FLOAT_MULTIPLE_FAULTS:
      fpu_fallar(FPU_DOMINIO);
    default:
      return EXCEPTION_CONTINUE_SEARCH;
  }
}

void fpu_preparar() {
  AddVectoredExceptionHandler(1, al_fallar);
  fpu_preparar_x87();
}
