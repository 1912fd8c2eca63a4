// vaplote's streams: CSV out to standard output as UTF-8 bytes with LF line
// ends, untouched (no CR LF, no code page), through common's output in its
// raw mode; one line per bad row to standard error at once; the inputs
// read in blocks. Output that fails ends the program at once with
// "vaplote: error de escritura: ..." on standard error and status 1, as
// the programs do; an input that fails is named there ("vaplote: error
// de lectura: ..."), the others are still answered, and the status is 1
// at the end.
#pragma once

#include <cstddef>
#include <cstring>

#include "salida.h"

// Delivers n bytes of CSV, or one message line (without its line end);
// the CSV sink does not return when it cannot deliver them.
typedef Sumidero Entrega;

// common's output in its raw mode, with the dialect that vaplote writes
// in: buf, usados and terminal (each row delivered as soon as it is
// answered) are the output's.
struct Escritor : Salida {
  Entrega aviso;
  char sep;       // the output's dialect: ',', ';' or '\t'
  char decimal;   // its decimal mark: '.' or ','
  bool silencio;  // -q: no messages about rows on standard error
};

void escritor_iniciar(Escritor& e, Entrega entrega, Entrega aviso, void* ctx);

// Standard output for the CSV, standard error for the messages, set up for
// bytes as they are.
Escritor& salida_estandar();

inline void poner(Escritor& e, const char* p, std::size_t n) { salida_bytes(e, p, n); }
inline void poner(Escritor& e, char c) { salida_byte(e, c); }
inline void poner(Escritor& e, const char* s) { salida_bytes(e, s, std::strlen(s)); }
// Room for n bytes written in place at e.buf + e.usados.
inline void reservar(Escritor& e, std::size_t n) { salida_hueco(e, n); }
// Hands everything buffered to the CSV sink.
inline void entregar(Escritor& e) { salida_entregar(e); }

// A message: to standard error, "vaplote: ", the text and LF.
inline void avisar(Escritor& e, const char* texto, std::size_t n) {
  e.aviso(e.ctx, texto, n);
}
// A message about a row or a note about an input, which -q silences (the
// row's message stays in its message column).
inline void notar(Escritor& e, const char* texto, std::size_t n) {
  if (!e.silencio) e.aviso(e.ctx, texto, n);
}

// Bytes of standard input, for the CSV reader.
long leer_entrada_estandar(void* ctx, unsigned char* buf, std::size_t n);

// The command line in UTF-8. On Windows, from the wide-character command
// line: a name in the ANSI code page loses what it cannot hold (Ωmega
// becomes Omega, and opens another file). Elsewhere argv as it is.
char** argumentos(int& argc, char** argv);

// A file named on the command line (UTF-8, opened through the wide-character
// call on Windows); null when it cannot be opened.
void* abrir_archivo(const char* nombre);
long leer_archivo(void* archivo, unsigned char* buf, std::size_t n);
void cerrar_archivo(void* archivo);

// The line on standard error for an input that cannot be opened or read
// (the file nombre, or standard input when it is null).
void avisar_lectura(const char* nombre);
