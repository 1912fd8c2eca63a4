// The console bound to the process's standard input and output.
#include <cerrno>
#include <unistd.h>

#include "consola.h"

static std::size_t leer_fd0(void*, unsigned char* buf, std::size_t n) {
  for (;;) {
    ssize_t r = read(0, buf, n);
    if (r >= 0) return static_cast<std::size_t>(r);
    // A read error ends the input like the end of a file does.
    if (errno != EINTR) return 0;
  }
}

static void escribir_fd1(void*, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t r = write(1, p, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return;  // nobody is reading: nothing more can be shown
    p += r;
    n -= static_cast<std::size_t>(r);
  }
}

static Consola sistema;

Consola& consola_sistema() {
  consola_iniciar(sistema, leer_fd0, nullptr, escribir_fd1, nullptr,
                  isatty(1) != 0);
  return sistema;
}
