// The standard streams on a POSIX system (and on WebAssembly under node,
// whose runtime gives the same read, write and poll on descriptors).
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ansi.h"
#include "contrato.h"
#include "sistema.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The runtime says every descriptor is a terminal, a pipe included; node
// knows what its own streams are.
// JavaScript, which clang-format would take for C++: left as written.
// clang-format off
EM_JS(int, es_tty_nodo, (int fd), {
  if (typeof process === "undefined") return 0;
  var s = fd === 1 ? process.stdout : process.stderr;
  return s && s.isTTY ? 1 : 0;
});
// clang-format on
static bool es_terminal(int fd) { return es_tty_nodo(fd) != 0; }

// Node keeps its pipes in non-blocking mode, and the runtime's poll does
// not reach node's own descriptors: a stream that is not ready is given a
// millisecond, then tried again.
// JavaScript, which clang-format would take for C++: left as written.
// clang-format off
EM_JS(void, dormir_nodo, (int ms), {
  Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, ms);
});
// clang-format on
static bool esperar(int, short) {
  dormir_nodo(1);
  return true;
}
#else
static bool es_terminal(int fd) { return isatty(fd) != 0; }

// A descriptor in non-blocking mode that has nothing ready (or no room)
// has not ended: wait until it has, then try again.
static bool esperar(int fd, short evento) {
  pollfd p = {fd, evento, 0};
  for (;;) {
    if (poll(&p, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}
#endif

static int error_guardado;

void sistema_iniciar() {}

static bool reintentar(int fd, short evento) {
  if (errno == EINTR) return true;
  if (errno == EAGAIN || errno == EWOULDBLOCK) return esperar(fd, evento);
  return false;
}

long sistema_leer(unsigned char* buf, std::size_t n) {
  for (;;) {
    ssize_t r = read(0, buf, n);
    if (r >= 0) return static_cast<long>(r);
    if (!reintentar(0, POLLIN)) break;
  }
  error_guardado = errno;
  return -1;
}

bool sistema_escribir(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t r = write(fd, p, n);
    if (r > 0) {
      p += r;
      n -= static_cast<std::size_t>(r);
    } else if (r == 0 || !reintentar(fd, POLLOUT)) {
      if (r == 0) errno = EIO;  // no progress and no reason: never loop on it
      error_guardado = errno;
      return false;
    }
  }
  return true;
}

bool sistema_terminal() { return es_terminal(1); }
bool sistema_terminal_error() { return es_terminal(2); }

bool sistema_borrar_pantalla() {
  REQUIERE(sistema_terminal());
  return sistema_escribir(1, ANSI_BORRAR_PANTALLA, sizeof ANSI_BORRAR_PANTALLA - 1);
}

const char* sistema_razon() { return std::strerror(error_guardado); }
