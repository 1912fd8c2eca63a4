// Input byte stream of the console: bytes arrive from a source (standard
// input, or memory in tests) into a static buffer, carriage returns are
// dropped, the byte 0x1A ends the input for good, and one byte of lookahead
// lets a number leave the character that ended it for the next read. A raw
// input (vaplote's CSV text) keeps every byte as its source gives it, CR
// and 0x1A too (its reader decodes the text first and acts on them then),
// in a buffer of its own size.
#pragma once

#include <cstddef>
#include <cstring>

#include "contrato.h"

struct Salida;

// The two bytes that the stream itself acts on: a carriage return, dropped
// wherever it stands, and Ctrl-Z, the end of the input.
enum : unsigned char { ENTRADA_CR = 0x0D, ENTRADA_CTRL_Z = 0x1A };

// Fills buf with up to n bytes; returns how many, 0 at the end of input.
typedef std::size_t (*Fuente)(void* ctx, unsigned char* buf, std::size_t n);

// A terminal hands over a line at a time; from a file or pipe, sizes up to
// 64 KiB measured no faster than this.
enum { ENTRADA_BUFFER = 4096 };

// Outcome of one read: the item was read, the read failed on a byte that is
// not part of the item, or the read failed because the input ended.
enum Lectura { LEIDO, FALLO, FIN };

struct Entrada {
  Fuente fuente;
  void* ctx;
  Salida* eco;         // delivered before the program waits for more input
  unsigned char* buf;  // propio, or a raw input's own
  std::size_t cabe;
  std::size_t pos;
  std::size_t len;
  bool terminada;     // the source ended or 0x1A was seen
  bool saltar_linea;  // the rest of the line goes before the next byte
  bool cruda;         // every byte as it comes: no CR dropped, no end at 0x1A
  Lectura estado;     // LEIDO while good; a failed read leaves it failed
  unsigned char propio[ENTRADA_BUFFER];

  Entrada() = default;
  // A copy's buf would still point into the original's own bytes.
  Entrada(const Entrada&) = delete;
  Entrada& operator=(const Entrada&) = delete;
};

void entrada_iniciar(Entrada& in, Fuente fuente, void* ctx, Salida* eco);
// A raw input over the cabe bytes at buf.
void entrada_iniciar_cruda(Entrada& in, Fuente fuente, void* ctx, Salida* eco,
                           unsigned char* buf, std::size_t cabe);

// How much of the buffer is left for entrada_cargar.
inline std::size_t entrada_libre(const Entrada& in) { return in.cabe - in.len; }

// Puts after the bytes in the buffer what one call of the source gives,
// the echo delivered first: for a reader that must see more than one byte
// ahead. False, with nothing put, when the buffer is full, the input has
// ended, or the source gives nothing (the input ends when a look finds
// the buffer empty and the source still gives nothing).
bool entrada_leer_mas(Entrada& in);

// Reading from memory: puts the n bytes at p into the buffer after those
// already there, as if the source had handed them over, and returns true;
// false, with nothing put, when they do not fit in what is left of it.
// A caller that holds the whole input in memory hands it over at once, and
// can end it with a byte no item takes, so that a read stops there without
// asking the source for more. Inline: vaplote hands over every number
// field of every row this way.
inline bool entrada_cargar(Entrada& in, const void* p, std::size_t n) {
  if (n > entrada_libre(in)) return false;
  std::memcpy(in.buf + in.len, p, n);
  in.len += n;
  return true;
}

// How many of the bytes handed over the reads have not taken yet.
inline std::size_t entrada_sin_tomar(const Entrada& in) { return in.len - in.pos; }

// The next byte when it needs more than a look at the buffer: a refill, a
// carriage return to drop, the end, a line still to be dropped.
int entrada_mirar_despacio(Entrada& in);

// The next byte, without taking it; -1 at the end of input. Inline, as
// the readers look at every byte typed.
inline int entrada_mirar(Entrada& in) {
  if (in.pos < in.len && !in.saltar_linea && !in.terminada) {
    unsigned char c = in.buf[in.pos];
    if (c != ENTRADA_CR && c != ENTRADA_CTRL_Z) return c;
  }
  return entrada_mirar_despacio(in);
}

// A raw input's next byte, without taking it; -1 at the end. No byte is
// the stream's own: a look at the buffer, as long as it holds one.
inline int entrada_mirar_cruda(Entrada& in) {
  return in.pos < in.len ? in.buf[in.pos] : entrada_mirar_despacio(in);
}

// Takes the byte that entrada_mirar returned; requires that it returned
// one, not -1 (REQUIERE: a byte is in the buffer, no end and no line to
// drop before it).
inline void entrada_tomar(Entrada& in) {
  REQUIERE(in.pos < in.len && !in.terminada && !in.saltar_linea);
  if (in.pos < in.len) ++in.pos;
}

// Skips white space; returns the first other byte, or -1 at the end.
int entrada_saltar_blancos(Entrada& in);

// Takes everything up to and including the next line feed.
void entrada_descartar_linea(Entrada& in);

// The same, but only when the input is next looked at: the program can
// write its next prompt before it waits for the end of a line it drops.
void entrada_descartar_linea_luego(Entrada& in);

// Takes the rest of a word: every byte up to the next white space.
void entrada_descartar_palabra(Entrada& in);

// Clears a failed state, so that the next read looks at the input again.
void entrada_reiniciar(Entrada& in);

// Records a failure: FIN when the input has ended at the failing byte.
Lectura entrada_fallar(Entrada& in);

inline bool es_blanco(int c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
inline bool es_cifra(int c) { return c >= '0' && c <= '9'; }
