// CSV records (RFC 4180) from one input, in one of three dialects: fields
// separated by commas, by semicolons (a Spanish spreadsheet's, where the
// comma is the decimal mark) or by tabs. A field in double quotes may hold
// separators, line ends and doubled quotes; records end in LF or CR LF.
// The input is UTF-8, with or without a byte-order mark, or UTF-16 (little
// or big endian) after its byte-order mark, which is decoded to UTF-8 as it
// is read. Empty lines, and rows whose fields are all empty, hold no record.
#pragma once

#include <cstddef>

// Bytes from the input: the count, 0 at its end, -1 on a read error.
typedef long (*LeerBytes)(void* ctx, unsigned char* buf, std::size_t n);

enum { LECTOR_BUFFER = 65536 };

// The three dialects, by their separator.
enum Separador : char { COMA = ',', PUNTO_Y_COMA = ';', TABULADOR = '\t' };

enum Codificacion { UTF8, UTF16_LE, UTF16_BE };

struct Lector {
  LeerBytes leer;
  void* ctx;
  unsigned char buf[LECTOR_BUFFER];
  std::size_t pos;
  std::size_t len;
  bool fin;    // the input has ended
  bool error;  // a read failed; the input counts as ended
  long linea;  // line of the next byte, from 1
  Separador sep;
  Codificacion codificacion;
  // UTF-16: the raw bytes read and not yet decoded (an odd byte, or the
  // first half of a surrogate pair), and room for the next read.
  unsigned char crudo[LECTOR_BUFFER];
  std::size_t crudos;
  bool especial[256];  // the bytes that end a run of plain field bytes
};

struct Registro {
  char* texto;  // every field's bytes, separated by the dialect's separator
  std::size_t cabe;
  std::size_t usados;
  std::size_t* inicio;  // of each field, in texto
  std::size_t* largo;
  int cabe_campos;
  int campos;         // fields in the record
  long linea;         // line where the record begins
  const char* fallo;  // what is wrong with its quoting, or null
  bool llano;         // no field in quotes, no CR in a field: texto is
                      // the fields as CSV of the input's dialect
  bool alto;          // a byte above 0x7F in texto: maybe not UTF-8
};

// Starts reading an input: skips its byte-order mark and takes the dialect
// given, or, when forzado is 0, the one its first line shows (which may
// wait for that whole line to arrive).
void lector_iniciar(Lector& l, LeerBytes leer, void* ctx, char forzado = 0);
void registro_iniciar(Registro& r);
void registro_liberar(Registro& r);

// Reads the next record; false at the end of the input (or on a read
// error: l.error). A record whose quoting is wrong is still returned, with
// r.fallo set and the rest of its line dropped.
bool leer_registro(Lector& l, Registro& r);

// Field i of the record (empty beyond r.campos).
inline const char* campo(const Registro& r, int i) {
  return i < r.campos && r.texto ? r.texto + r.inicio[i] : "";
}
inline std::size_t largo(const Registro& r, int i) { return i < r.campos ? r.largo[i] : 0; }
