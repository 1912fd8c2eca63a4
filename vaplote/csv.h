// CSV records (RFC 4180) from one input: fields separated by commas, a
// field in double quotes may hold commas, line ends and doubled quotes,
// records end in LF or CR LF. A UTF-8 byte-order mark at the start of the
// input is skipped, and so are empty lines.
#pragma once

#include <cstddef>

// Bytes from the input: the count, 0 at its end, -1 on a read error.
typedef long (*LeerBytes)(void* ctx, unsigned char* buf, std::size_t n);

enum { LECTOR_BUFFER = 65536 };

struct Lector {
  LeerBytes leer;
  void* ctx;
  unsigned char buf[LECTOR_BUFFER];
  std::size_t pos;
  std::size_t len;
  bool fin;    // the input has ended
  bool error;  // a read failed; the input counts as ended
  long linea;  // line of the next byte, from 1
};

// The four fields of a row are kept; any more are only counted.
enum { CAMPOS = 4 };

struct Registro {
  char* texto;  // the kept fields' bytes, separated by commas
  std::size_t cabe;
  std::size_t usados;
  std::size_t inicio[CAMPOS];
  std::size_t largo[CAMPOS];
  int campos;         // fields in the record, kept or not
  long linea;         // line where the record begins
  const char* fallo;  // what is wrong with its quoting, or null
  bool llano;         // no field in quotes, no CR in a field: texto is
                      // the kept fields as CSV
};

void lector_iniciar(Lector& l, LeerBytes leer, void* ctx);
void registro_iniciar(Registro& r);
void registro_liberar(Registro& r);

// Reads the next record; false at the end of the input (or on a read
// error: l.error). A record whose quoting is wrong is still returned, with
// r.fallo set and the rest of its line dropped.
bool leer_registro(Lector& l, Registro& r);

// Field i of the record, i below CAMPOS (empty beyond r.campos).
inline const char* campo(const Registro& r, int i) {
  return i < r.campos && r.texto ? r.texto + r.inicio[i] : "";
}
inline std::size_t largo(const Registro& r, int i) { return i < r.campos ? r.largo[i] : 0; }
