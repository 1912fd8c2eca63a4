// Output byte stream of the console: it moves bytes, and knows no number
// rule. The texts are code page 437 bytes with
// bare line feeds; on their way out each line feed becomes CR LF. When the
// output is a terminal the three non-ASCII characters go out as UTF-8, line
// feeds stay bare (the terminal adds the carriage return) and every write
// is delivered at once; otherwise output collects in a static buffer,
// delivered when the program is about to wait for input, when the buffer
// is full and at the normal end. A raw output (vaplote's, UTF-8 with LF
// line ends) takes none of these turns: its bytes go out as given, through
// the same buffer, delivered when it is full and when its owner asks.
#pragma once

#include <cstddef>

#include "contrato.h"
#include "texto.h"

// CP437 bytes of the three non-ASCII characters of the texts. Kept as
// separate literals so that a following hex digit cannot join the escape.
#define GRADO "\xF8"
#define ABRE_EXCLAMACION "\xAD"
#define ABRE_INTERROGACION "\xA8"

// Delivers n bytes; one that cannot deliver them does not return.
typedef void (*Sumidero)(void* ctx, const char* p, std::size_t n);

// Clears a terminal's screen by the platform's own means.
typedef void (*Borrador)(void* ctx);

// Measured on long sessions through a pipe: 4 KiB costs 12 to 18 % more
// time than 32 KiB, 64 KiB gains nothing more that shows; half of a pipe's
// usual 64 KiB also lets the reader drain one delivery while the next fills.
enum { SALIDA_BUFFER = 32768 };

struct Salida {
  Sumidero sumidero;
  void* ctx;
  Borrador borrar;  // null: the ANSI sequence through the sink
  bool terminal;
  bool cruda;  // bytes as given: no CR LF, no code page, no screen clear,
               // and a terminal's bytes delivered only when asked
  char buf[SALIDA_BUFFER];
  std::size_t usados;
};

void salida_iniciar(Salida& out, Sumidero sumidero, void* ctx, bool terminal);
// A raw output; terminal only tells its owner where its output goes.
void salida_iniciar_cruda(Salida& out, Sumidero sumidero, void* ctx, bool terminal);

// Hands everything buffered to the sink.
void salida_entregar(Salida& out);

// Copies n bytes in as they are, delivering each time the buffer fills.
void salida_bytes(Salida& out, const char* p, std::size_t n);
// One byte as it is; inline, for a writer that puts out text byte by byte.
inline void salida_byte(Salida& out, char c) {
  if (out.usados == sizeof out.buf) salida_bytes(out, &c, 1);
  else out.buf[out.usados++] = c;
}

// Writes a NUL-terminated text.
void salida_texto(Salida& out, const char* s);
// Writes a constant text: to a file or pipe, its CR LF bytes in one copy.
void salida_texto(Salida& out, const Texto& t);

// Room for n bytes (at most SALIDA_BUFFER) to be written in place, the
// buffer delivered first when they might not fit; salida_ocupar then takes
// the k bytes written there. For ASCII text made where it is written, as
// a number's, with no copy on the way. Checked (REQUIERE): n against the
// buffer's size, k against the room the buffer has left (the room asked
// for is the caller's to keep).
inline char* salida_hueco(Salida& out, std::size_t n) {
  REQUIERE(n <= SALIDA_BUFFER);
  if (sizeof out.buf - out.usados < n) salida_entregar(out);
  return out.buf + out.usados;
}
void salida_ocupar(Salida& out, std::size_t k);

// The same room without a delivery, for bytes ready for a file or pipe
// (or a raw output): null on a terminal, or when the buffer has less room (the caller then
// writes piece by piece, and delivers where each piece would).
char* salida_espacio(Salida& out, std::size_t n);

// Clears the screen and homes the cursor; on a terminal by the platform's
// clear (the ANSI sequence unless one is given), on a file or pipe (no
// screen) or a raw output it writes nothing.
void salida_borrar_pantalla(Salida& out);
