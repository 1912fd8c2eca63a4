#include "fpu.h"

#include <cstddef>
#include <cstdlib>

#include "extendido.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#define escribir_error(p, n) _write(2, p, static_cast<unsigned>(n))
#else
#include <csignal>
#include <unistd.h>
#define escribir_error(p, n) write(2, p, n)
#endif

static void poner(const char* s) {
  std::size_t n = 0;
  while (s[n]) ++n;
  // Nothing can be done about a failed write on the way out.
  if (escribir_error(s, n) < 0) return;
}

// Async-signal-safe: plain writes and _Exit, so the output still held in
// the console buffer is dropped, as the fault must not deliver it.
void fpu_fallar(const char* nombre) {
  poner("Floating point error: ");
  poner(nombre);
  poner(".\r\n");
  poner("Abnormal program termination\r\n");
  std::_Exit(3);
}

#if defined(EXTENDIDO_SOFTWARE)

// The software type raises its exceptions itself, exactly where the x87
// would trap. No SIGFPE handler: a SIGFPE can then only come from another
// process, and it keeps its default action.
static void al_atrapar(unsigned excepcion) {
  if (excepcion & EXT80_INVALIDA) fpu_fallar("Domain");
  if (excepcion & EXT80_DIVISION_CERO) fpu_fallar("Divide by 0");
  fpu_fallar("Overflow");
}

void fpu_preparar() {
  ext80_excepciones = 0;
  ext80_al_atrapar = al_atrapar;
  ext80_trampas = EXT80_INVALIDA | EXT80_DIVISION_CERO | EXT80_DESBORDE;
}

#else

// The x87 control word: all exceptions masked but invalid operation,
// division by zero and overflow; 64-bit precision, whatever the runtime
// left (Windows may leave 53 bits); round to nearest. The SSE unit, which
// does the float and double arithmetic, gets the same traps.
static void preparar_x86() {
  unsigned short cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  cw = static_cast<unsigned short>((cw & 0xF0C0u) | 0x0300u | 0x0032u);
  __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(cw));
  unsigned mxcsr;
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  mxcsr = (mxcsr & ~0x7FBFu) | 0x1900u;
  __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
}

#if defined(_WIN32)

static LONG WINAPI al_fallar(EXCEPTION_POINTERS* e) {
  switch (e->ExceptionRecord->ExceptionCode) {
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
      fpu_fallar("Divide by 0");
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_INT_OVERFLOW:
      fpu_fallar("Overflow");
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_STACK_CHECK:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case STATUS_FLOAT_MULTIPLE_TRAPS:
    case STATUS_FLOAT_MULTIPLE_FAULTS:
      fpu_fallar("Domain");
    default:
      return EXCEPTION_CONTINUE_SEARCH;
  }
}

void fpu_preparar() {
  AddVectoredExceptionHandler(1, al_fallar);
  preparar_x86();
}

#else

static const char* nombre_fallo(int si_code) {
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
  preparar_x86();
}

#endif
#endif
