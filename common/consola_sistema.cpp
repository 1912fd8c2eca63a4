// The console bound to the process's standard input and output through the
// platform's streams. A stream that fails ends the program at once with one
// line on standard error and status 1: output that cannot be delivered, or
// input that cannot be read, must never pass for a normal end.
#include <cstdlib>

#include "aviso.h"
#include "consola.h"
#include "sistema.h"

static const char* nombre_programa = "";

[[noreturn]] static void fallar(const char* que) {
  // The line end of the console's own rule: bare on a terminal, CR LF on a
  // file or pipe.
  escribir_aviso(nombre_programa, {"error de ", que, ": ", sistema_razon()},
                 !sistema_terminal_error());
  std::_Exit(1);
}

static std::size_t leer_entrada(void*, unsigned char* buf, std::size_t n) {
  long r = sistema_leer(buf, n);
  if (r < 0) fallar("lectura");
  return static_cast<std::size_t>(r);
}

static void escribir_salida(void*, const char* p, std::size_t n) {
  if (!sistema_escribir(1, p, n)) fallar("escritura");
}

static void borrar_pantalla(void*) {
  if (!sistema_borrar_pantalla()) fallar("escritura");
}

static Consola sistema;

Consola& consola_sistema(const char* nombre) {
  nombre_programa = nombre;
  sistema_iniciar();
  consola_iniciar(sistema, leer_entrada, nullptr, escribir_salida, nullptr,
                  sistema_terminal());
  sistema.salida.borrar = borrar_pantalla;
  return sistema;
}
