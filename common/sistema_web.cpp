// The standard streams in a web page: the page's terminal widget is both
// the keyboard and the screen. The page keeps the line being typed (echo,
// Backspace) and hands it over on Enter, as a console in line mode does;
// a read waits for that line without blocking the page: Asyncify unwinds
// the program's stack while the page runs, and rewinds it when the line
// arrives. The page's side is web/consola.js (Module.terminal).
#include <emscripten.h>

#include "ansi.h"
#include "contrato.h"
#include "sistema.h"

// Copies up to n bytes of typed input into buf once there are some; 0 when
// the user ended the input (Ctrl-D on an empty line), -1 when the page has
// let this run go (the user started another).
// JavaScript, which clang-format would take for C++: left as written.
// clang-format off
EM_ASYNC_JS(long, esperar_entrada, (unsigned char* buf, std::size_t n), {
  const bytes = await Module.terminal.leer(n);
  if (bytes === null) return -1;
  HEAPU8.set(bytes, buf);
  return bytes.length;
});
// clang-format on

// The widget parses what it is given later, so it gets a copy: the
// program's buffer is rewritten by the next output.
// JavaScript, which clang-format would take for C++: left as written.
// clang-format off
EM_JS(int, mostrar, (int fd, const char* p, std::size_t n), {
  return Module.terminal.escribir(fd, HEAPU8.slice(p, p + n)) ? 1 : 0;
});
// clang-format on

void sistema_iniciar() {}

long sistema_leer(unsigned char* buf, std::size_t n) { return esperar_entrada(buf, n); }

bool sistema_escribir(int fd, const char* p, std::size_t n) {
  return n == 0 || mostrar(fd, p, n) != 0;
}

// The widget is a terminal for both streams: UTF-8, ANSI sequences, and
// it turns a bare line feed into a new line.
bool sistema_terminal() { return true; }
bool sistema_terminal_error() { return true; }

bool sistema_borrar_pantalla() {
  REQUIERE(sistema_terminal());
  return sistema_escribir(1, ANSI_BORRAR_PANTALLA, sizeof ANSI_BORRAR_PANTALLA - 1);
}

const char* sistema_razon() { return "el terminal de la página ya no existe"; }
