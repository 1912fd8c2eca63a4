/*
 * Reads a whole file under FIXTURES through a string stream, in binary mode so that no line ending
 * is translated.
 */
#include "fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::string leer_fixture(const std::string& archivo) {
  std::string ruta = std::string(FIXTURES) + "/" + archivo;
  std::ifstream f(ruta, std::ios::binary);
  if (!f) {
    std::fprintf(stderr, "missing fixture %s\n", ruta.c_str());
    std::abort();
  }
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}
