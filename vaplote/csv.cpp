#include "csv.h"

#include <cstdlib>
#include <cstring>

#include "sistema.h"

void lector_iniciar(Lector& l, LeerBytes leer, void* ctx) {
  l.leer = leer;
  l.ctx = ctx;
  l.pos = 0;
  l.len = 0;
  l.fin = false;
  l.error = false;
  l.linea = 1;
  // The byte-order mark that spreadsheets put before UTF-8 text.
  while (l.len < 3 && !l.fin) {
    long n = leer(ctx, l.buf + l.len, sizeof l.buf - l.len);
    if (n <= 0) {
      l.fin = true;
      l.error = n < 0;
    } else {
      l.len += static_cast<std::size_t>(n);
    }
  }
  if (l.len >= 3 && std::memcmp(l.buf, "\xEF\xBB\xBF", 3) == 0) l.pos = 3;
}

void registro_iniciar(Registro& r) {
  r.texto = nullptr;
  r.cabe = 0;
  r.usados = 0;
  r.campos = 0;
  r.linea = 0;
  r.fallo = nullptr;
}

void registro_liberar(Registro& r) {
  std::free(r.texto);
  registro_iniciar(r);
}

static int mirar_despacio(Lector& l) {
  if (l.fin) return -1;
  long n = l.leer(l.ctx, l.buf, sizeof l.buf);
  l.pos = 0;
  l.len = n > 0 ? static_cast<std::size_t>(n) : 0;
  if (n <= 0) {
    l.fin = true;
    l.error = n < 0;
    return -1;
  }
  return l.buf[0];
}

// The next byte without taking it; -1 at the end.
static inline int mirar(Lector& l) {
  return l.pos < l.len ? l.buf[l.pos] : mirar_despacio(l);
}

static inline void tomar(Lector& l) { ++l.pos; }

[[noreturn]] static void sin_memoria() {
  static const char linea[] = "vaplote: sin memoria\n";
  sistema_escribir(2, linea, sizeof linea - 1);
  std::_Exit(1);
}

static void crecer(Registro& r) {
  std::size_t cabe = r.cabe ? 2 * r.cabe : 256;
  char* t = static_cast<char*>(std::realloc(r.texto, cabe));
  if (!t) sin_memoria();
  r.texto = t;
  r.cabe = cabe;
}

static inline void anadir(Registro& r, int c) {
  if (r.campos > CAMPOS) return;  // a field past the fourth: only counted
  if (r.usados == r.cabe) crecer(r);
  r.texto[r.usados++] = static_cast<char>(c);
}

static void abrir_campo(Registro& r) {
  // The kept fields stand in texto separated by commas, so that a record
  // with no quotes is, as it stands, its own text as CSV.
  if (r.campos > 0 && r.campos < CAMPOS) anadir(r, ',');
  ++r.campos;
  if (r.campos <= CAMPOS) {
    r.inicio[r.campos - 1] = r.usados;
    r.largo[r.campos - 1] = 0;
  }
}

static void cerrar_campo(Registro& r) {
  if (r.campos <= CAMPOS) r.largo[r.campos - 1] = r.usados - r.inicio[r.campos - 1];
}

// After a quoting fault: the rest of the line is no field of anything.
static void descartar_linea(Lector& l) {
  for (int c; (c = mirar(l)) != -1;) {
    tomar(l);
    if (c == '\n') {
      ++l.linea;
      return;
    }
  }
}

// Ends the record at a line end just looked at (LF, or CR before LF);
// false when the byte is no line end. A CR alone is part of the field.
static bool fin_de_linea(Lector& l, int c, Registro& r, bool guardar_cr) {
  if (c == '\n') {
    tomar(l);
    ++l.linea;
    return true;
  }
  if (c != '\r') return false;
  tomar(l);
  if (mirar(l) == '\n') {
    tomar(l);
    ++l.linea;
    return true;
  }
  if (guardar_cr) {
    anadir(r, '\r');
    r.llano = false;
  }
  return false;
}

enum Tras { OTRO_CAMPO, FIN_REGISTRO };

static Tras entre_comillas(Lector& l, Registro& r) {
  r.llano = false;
  tomar(l);
  for (;;) {
    int c = mirar(l);
    if (c == -1) {
      r.fallo = "comillas sin cerrar";
      return FIN_REGISTRO;
    }
    tomar(l);
    if (c == '"') {
      if (mirar(l) != '"') break;
      tomar(l);
    } else if (c == '\n') {
      ++l.linea;
    }
    anadir(r, c);
  }
  int c = mirar(l);
  if (c == ',') {
    tomar(l);
    return OTRO_CAMPO;
  }
  if (c == -1) return FIN_REGISTRO;
  if (c == '\n' || c == '\r') {
    bool fin = fin_de_linea(l, c, r, false);
    if (fin) return FIN_REGISTRO;
  }
  r.fallo = "texto tras las comillas de cierre";
  descartar_linea(l);
  return FIN_REGISTRO;
}

// The bytes of a field that need no look one at a time, in one copy.
static inline bool corriente(unsigned char c) {
  return c != ',' && c != '\n' && c != '\r' && c != '"';
}

static void tramo(Lector& l, Registro& r) {
  std::size_t fin = l.pos;
  while (fin < l.len && corriente(l.buf[fin])) ++fin;
  std::size_t n = fin - l.pos;
  if (n > 0 && r.campos <= CAMPOS) {
    while (r.cabe - r.usados < n) crecer(r);
    std::memcpy(r.texto + r.usados, l.buf + l.pos, n);
    r.usados += n;
  }
  l.pos = fin;
}

static Tras sin_comillas(Lector& l, Registro& r) {
  for (;;) {
    tramo(l, r);
    int c = mirar(l);
    if (c == -1) return FIN_REGISTRO;
    if (c == ',') {
      tomar(l);
      return OTRO_CAMPO;
    }
    if (c == '\n' || c == '\r') {
      if (fin_de_linea(l, c, r, true)) return FIN_REGISTRO;
      continue;
    }
    if (c == '"') {
      r.fallo = "comillas dentro de un campo sin comillas";
      descartar_linea(l);
      return FIN_REGISTRO;
    }
    tomar(l);
    anadir(r, c);
  }
}

bool leer_registro(Lector& l, Registro& r) {
  r.campos = 0;
  r.usados = 0;
  r.fallo = nullptr;
  r.llano = true;
  // Empty lines hold no row.
  bool cr = false;
  for (;;) {
    int c = mirar(l);
    if (c == -1) return false;
    if (c == '\n') {
      tomar(l);
      ++l.linea;
      continue;
    }
    if (c == '\r') {
      tomar(l);
      if (mirar(l) == '\n') {
        tomar(l);
        ++l.linea;
        continue;
      }
      cr = true;  // a CR alone begins the first field
      r.llano = false;
    }
    break;
  }
  r.linea = l.linea;
  abrir_campo(r);
  if (cr) anadir(r, '\r');
  for (;;) {
    Tras t = !cr && mirar(l) == '"' ? entre_comillas(l, r) : sin_comillas(l, r);
    cr = false;
    cerrar_campo(r);
    if (t == FIN_REGISTRO) return true;
    abrir_campo(r);
  }
}
