/*
 * Builds a one-line message in a stack buffer and writes it to descriptor 2 in a single call,
 * cutting the text but never its line end.
 */
#include "aviso.h"

#include "sistema.h"

std::size_t componer_aviso(char* linea, const char* nombre,
                           std::initializer_list<const char*> partes, bool crlf) {
  // Text stops at 1022 of the 1024 bytes, so CR and LF fit even after a cut.
  const std::size_t cabe = AVISO_MAX - 2;  // room for the line end
  std::size_t n = 0;
  auto copiar = [&](const char* s) {
    while (s && *s && n < cabe) linea[n++] = *s++;
  };
  copiar(nombre);
  copiar(": ");
  for (const char* s : partes) copiar(s);
  if (crlf) linea[n++] = '\r';
  linea[n++] = '\n';
  return n;
}

void escribir_aviso(const char* nombre, std::initializer_list<const char*> partes,
                    bool crlf) {
  char linea[AVISO_MAX];
  sistema_escribir(2, linea, componer_aviso(linea, nombre, partes, crlf));
}
