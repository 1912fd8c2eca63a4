// Runs a program in a child process with the given standard input and
// collects its standard output, standard error and exit status.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct Resultado {
  std::string salida;
  std::string error;
  int estado = -1;                 // exit status, or -1 when it did not exit normally
  std::size_t entrada_tomada = 0;  // bytes of the input the pipe accepted
};

struct Opciones {
  // Runs in the child once its three streams are the pipes, just before
  // the program starts: to replace a stream, make it non-blocking, ignore
  // a signal... SIGPIPE is back to its default before this runs.
  std::function<void()> preparar;
  int pausa_entrada_ms = 0;  // before the first byte of input is written
  int pausa_salida_ms = 0;   // before the first byte of output is read
};

Resultado ejecutar(const std::vector<std::string>& argv, const std::string& entrada,
                   const Opciones& opciones = {});

// A conversation: each piece of input is written only once the program is
// blocked reading its standard input (and has taken everything before it).
struct Conversacion {
  std::string salida;
  std::vector<std::size_t> esperas;  // output length at each of those waits
  int estado = -1;
  bool a_tiempo = true;  // false when the program neither waited nor ended
};

Conversacion conversar(const std::vector<std::string>& argv,
                       const std::vector<std::string>& trozos);
