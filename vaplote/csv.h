// CSV records (RFC 4180) from one input, in one of three dialects: fields
// separated by commas, by semicolons (a Spanish spreadsheet's, where the
// comma is the decimal mark) or by tabs. A field in double quotes may hold
// separators, line ends and doubled quotes; a quote inside a field that
// does not begin with one is a character of it. Records end in LF, CR LF or
// CR alone (old Macintosh files). The input is UTF-8, with or without a
// byte-order mark, or UTF-16 (little or big endian) after its byte-order
// mark, which is decoded to UTF-8 as it is read; an input that turns out
// not to be UTF-8 is Windows-1252 (what Spanish Windows spreadsheets
// write) from the record that shows it on, decoded to UTF-8 record by
// record, so that the records already returned stand. On the decoded
// text: a first line "sep=X" names the separator and is no record; 0x1A
// (Ctrl-Z) ends the input, as it ends the programs'; a byte-order mark at
// the start of a line (files joined with cat) is dropped. Empty lines, and
// rows whose fields are all empty, hold no record.
#pragma once

#include <cstddef>

#include "entrada.h"

// Bytes from the input: the count, 0 at its end, -1 on a read error.
typedef long (*LeerBytes)(void* ctx, unsigned char* buf, std::size_t n);

enum { LECTOR_BUFFER = 65536 };

// The three dialects, by their separator.
enum Separador : char { COMA = ',', PUNTO_Y_COMA = ';', TABULADOR = '\t' };

enum Codificacion { UTF8, UTF16_LE, UTF16_BE, WINDOWS_1252 };

// Bytes kept apart from the buffer: the raw text of a quoted field after
// its first line, while its quote is open, and that text read again.
struct Guardado {
  unsigned char* p;
  std::size_t n, cabe, leidos;
};

struct Lector {
  LeerBytes leer;
  void* ctx;
  // The decoded text, looked at through common's input in its raw mode:
  // its source decodes what leer gives (and hands over what is read
  // again), and its echo, the output, goes out before each read.
  Entrada texto;
  unsigned char buf[LECTOR_BUFFER];
  bool fin;    // the input has ended (or a Ctrl-Z was read)
  bool error;  // a read failed; the input counts as ended
  long linea;  // line of the next byte, from 1
  Separador sep;
  bool sep_en_archivo;  // named by a "sep=" first line
  Codificacion codificacion;
  long desde_1252;  // the line where the input was found not to be UTF-8,
                    // until the caller has told it (then 0)
  // UTF-16: the raw bytes read and not yet decoded (an odd byte, or the
  // first half of a surrogate pair), and room for the next read.
  unsigned char crudo[LECTOR_BUFFER];
  std::size_t crudos;
  bool especial[256];  // the bytes that end a run of plain field bytes
  Guardado abierto;    // an open quote's lines, kept for reading again
  Guardado repaso;     // what is being read again, before the buffer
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
  bool llano;         // no field in quotes, no quote or line end in a
                      // field: texto is the fields as CSV of the dialect
  bool alto;          // a byte above 0x7F in texto: maybe not UTF-8
  bool tras_bom;      // begins after a byte-order mark: a joined file's
  char* otro;         // room for texto decoded from Windows-1252
  std::size_t cabe_otro;
};

// Starts reading an input: skips its byte-order mark and takes the dialect
// given, or, when forzado is 0, the one its "sep=" line names or its first
// line shows (which may wait for that whole line to arrive). What is
// buffered in eco (if any) is delivered before each read of the input.
void lector_iniciar(Lector& l, LeerBytes leer, void* ctx, Salida* eco, char forzado = 0);
void lector_liberar(Lector& l);
void registro_iniciar(Registro& r);
void registro_liberar(Registro& r);

// Reads the next record; false at the end of the input (or on a read
// error: l.error). A record whose quoting is wrong is still returned, with
// r.fallo set: after text past a closing quote, the rest of its line is
// dropped; a quote still open at the end of the input, or one that closed
// lines later before text (a stray opening quote), is reported on the line
// where it opened, the field cut at that line's end, and the lines after
// it are read again as records.
bool leer_registro(Lector& l, Registro& r);

// Field i of the record (empty beyond r.campos).
inline const char* campo(const Registro& r, int i) {
  return i < r.campos && r.texto ? r.texto + r.inicio[i] : "";
}
inline std::size_t largo(const Registro& r, int i) { return i < r.campos ? r.largo[i] : 0; }
