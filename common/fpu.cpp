#include "fpu.h"

#include <csignal>
#include <fenv.h>
#include <unistd.h>

#include "extendido.h"

const char* fpu_nombre_fallo(int si_code) {
  switch (si_code) {
    case FPE_FLTDIV:
    case FPE_INTDIV:
      return "Divide by 0";
    case FPE_FLTOVF:
    case FPE_INTOVF:
      return "Overflow";
    default:
      return "Domain";
  }
}

static void poner(const char* s) {
  const char* f = s;
  while (*f) ++f;
  // Nothing can be done about a failed write on the way out.
  if (write(2, s, f - s) < 0) return;
}

// Async-signal-safe: plain write(2) and _exit, so the output still held in
// the console buffer is dropped, as the fault must not deliver it.
static void al_fallar(int, siginfo_t* info, void*) {
  poner("Floating point error: ");
  poner(fpu_nombre_fallo(info->si_code));
  poner(".\r\n");
  poner("Abnormal program termination\r\n");
  _exit(3);
}

void fpu_preparar() {
  struct sigaction sa = {};
  sa.sa_sigaction = al_fallar;
  sa.sa_flags = SA_SIGINFO;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGFPE, &sa, nullptr);
  fesetround(FE_TONEAREST);
  feclearexcept(FE_ALL_EXCEPT);
  // Underflow, inexact results and denormal operands pass silently.
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}
