// Trapping on the x87 under POSIX: an unmasked exception arrives as
// SIGFPE, whose si_code names the fault.
#include <csignal>

#include "fpu.h"
#include "fpu_x87.h"

static const char* nombre_fallo(int si_code) {
  switch (si_code) {
    case FPE_FLTDIV:
    case FPE_INTDIV:
      return FPU_DIVISION_CERO;
    case FPE_FLTOVF:
    case FPE_INTOVF:
      return FPU_DESBORDE;
    default:
      return FPU_DOMINIO;
  }
}

static void al_fallar(int, siginfo_t* info, void*) {
  // A SIGFPE sent by another process (kill -FPE) is no floating-point
  // fault: it takes its default action once this handler returns.
  if (info->si_code <= 0) {
    signal(SIGFPE, SIG_DFL);
    raise(SIGFPE);
    return;
  }
  fpu_fallar(nombre_fallo(info->si_code));
}

void fpu_preparar() {
  struct sigaction sa = {};
  sa.sa_sigaction = al_fallar;
  sa.sa_flags = SA_SIGINFO;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGFPE, &sa, nullptr);
  fpu_preparar_x87();
}
