// vaplote's streams: CSV out to standard output as UTF-8 bytes with LF line
// ends, untouched (no CR LF, no code page), through a buffer; one line per
// bad row to standard error at once; the inputs read in blocks. A stream
// that fails ends the program at once with "vaplote: error de escritura:
// ..." (or lectura) on standard error and status 1, as the programs do.
#pragma once

#include <cstddef>

enum { ESCRITOR_BUFFER = 32768 };

struct Escritor {
  char buf[ESCRITOR_BUFFER];
  std::size_t usados;
};

// Standard output, set up for bytes as they are.
Escritor& salida_estandar();

void poner(Escritor& e, const char* p, std::size_t n);
inline void poner(Escritor& e, char c) {
  if (e.usados == sizeof e.buf) poner(e, &c, 1);
  else e.buf[e.usados++] = c;
}
// Room for n bytes written in place at e.buf + e.usados.
void reservar(Escritor& e, std::size_t n);
// Hands everything buffered to standard output.
void entregar(Escritor& e);

// One line to standard error: "vaplote: " and the text, then LF.
void avisar(const char* texto, std::size_t n);

// Bytes of standard input, for the CSV reader.
long leer_entrada_estandar(void* ctx, unsigned char* buf, std::size_t n);

// A file named on the command line; null when it cannot be opened.
void* abrir_archivo(const char* nombre);
long leer_archivo(void* archivo, unsigned char* buf, std::size_t n);
void cerrar_archivo(void* archivo);

// Ends the program after a failed read (of the file nombre, or of standard
// input when it is null): the rows already answered are delivered first.
[[noreturn]] void fallar_lectura(Escritor& e, const char* nombre);
