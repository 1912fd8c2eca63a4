// A console over memory, so that whole dialogues run inside a test: the
// input is a byte string handed out in chunks (a line at a time, like a
// terminal, when asked), and the output collects in a string.
#pragma once

#include <string>

#include "consola.h"

struct ConsolaMemoria {
  explicit ConsolaMemoria(std::string entrada, bool por_lineas = false, bool terminal = false,
                          std::size_t trozo = 0);
  ConsolaMemoria(const ConsolaMemoria&) = delete;
  ConsolaMemoria& operator=(const ConsolaMemoria&) = delete;

  Consola consola;
  std::string entrada;
  std::size_t leido = 0;
  bool por_lineas;
  std::size_t trozo;  // at most this many bytes a time; 0: no limit
  std::string salida;
  int entregas = 0;  // how many times output was handed over
  int lecturas = 0;  // how many times the source was asked for bytes
  bool agotada = false;
  int lecturas_tras_fin = 0;  // asked again after it had said "no more"
};
