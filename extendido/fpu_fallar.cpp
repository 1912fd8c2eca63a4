// The report of a trapped floating-point fault, the same whichever way the
// build traps it.
#include "fpu.h"

#include <cstddef>
#include <cstdlib>

#if defined(_WIN32)
#include <io.h>
static int escribir_error(const char* p, std::size_t n) {
  return _write(2, p, static_cast<unsigned>(n));
}
#else
#include <unistd.h>
static long escribir_error(const char* p, std::size_t n) { return write(2, p, n); }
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
