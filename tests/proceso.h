// Runs a program in a child process with the given standard input and
// collects its standard output, standard error and exit status.
#pragma once

#include <string>
#include <vector>

struct Resultado {
  std::string salida;
  std::string error;
  int estado = -1;  // exit status, or -1 when it did not exit normally
};

Resultado ejecutar(const std::vector<std::string>& argv,
                   const std::string& entrada);
