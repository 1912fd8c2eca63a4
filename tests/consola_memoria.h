// A console over memory, so that whole dialogues run inside a test: the
// input is a byte string handed out in chunks (a line at a time, like a
// terminal, when asked), and the output collects in a string.
#pragma once

#include <string>

#include "consola.h"

struct ConsolaMemoria {
  explicit ConsolaMemoria(std::string entrada, bool por_lineas = false,
                          bool terminal = false);
  ConsolaMemoria(const ConsolaMemoria&) = delete;
  ConsolaMemoria& operator=(const ConsolaMemoria&) = delete;

  Consola consola;
  std::string entrada;
  std::size_t leido = 0;
  bool por_lineas;
  std::string salida;
  int lecturas = 0;  // how many times the source was asked for bytes
};
