#include "csv.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "aviso.h"

// ------------------------------------------------------------ the bytes

// A code point as UTF-8. From UTF-16, a surrogate half without its other
// half is U+FFFD, as is an odd byte at the end of the input.
static std::size_t utf8(unsigned long c, unsigned char* p) {
  if (c < 0x80) {
    p[0] = static_cast<unsigned char>(c);
    return 1;
  }
  if (c < 0x800) {
    p[0] = static_cast<unsigned char>(0xC0 | c >> 6);
    p[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    p[0] = static_cast<unsigned char>(0xE0 | c >> 12);
    p[1] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
    p[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 3;
  }
  p[0] = static_cast<unsigned char>(0xF0 | c >> 18);
  p[1] = static_cast<unsigned char>(0x80 | (c >> 12 & 0x3F));
  p[2] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
  p[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
  return 4;
}

// Decodes the raw bytes into out, at most room bytes; what is left stays
// raw: a unit not whole yet, or what did not fit.
static std::size_t decodificar(Lector& l, unsigned char* out, std::size_t room) {
  const bool le = l.codificacion == UTF16_LE;
  std::size_t i = 0, k = 0;
  auto unidad = [&](std::size_t j) -> unsigned long {
    return le ? l.crudo[j] | static_cast<unsigned>(l.crudo[j + 1]) << 8
              : static_cast<unsigned>(l.crudo[j]) << 8 | l.crudo[j + 1];
  };
  while (i + 2 <= l.crudos && k + 4 <= room) {
    unsigned long u = unidad(i);
    if (u >= 0xD800 && u < 0xDC00) {
      if (i + 4 > l.crudos && !l.fin) break;  // its other half comes later
      unsigned long v = i + 4 <= l.crudos ? unidad(i + 2) : 0;
      if (v >= 0xDC00 && v < 0xE000) {
        k += utf8(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00), out + k);
        i += 4;
        continue;
      }
      u = 0xFFFD;
    } else if (u >= 0xDC00 && u < 0xE000) {
      u = 0xFFFD;
    }
    k += utf8(u, out + k);
    i += 2;
  }
  if (l.fin && i + 1 == l.crudos && k + 4 <= room) {  // an odd byte at the end
    k += utf8(0xFFFD, out + k);
    ++i;
  }
  std::memmove(l.crudo, l.crudo + i, l.crudos - i);
  l.crudos -= i;
  return k;
}

// Appends to the buffer what one read gives (decoded, for UTF-16); false at
// the end of the input, on a read error, or when the buffer is full.
static bool leer_mas(Lector& l) {
  std::size_t libre = sizeof l.buf - l.len;
  if (l.codificacion == UTF8) {
    if (l.fin || libre == 0) return false;
    long n = l.leer(l.ctx, l.buf + l.len, libre);
    if (n > 0) {
      l.len += static_cast<std::size_t>(n);
      return true;
    }
    l.fin = true;
    l.error = n < 0;
    return false;
  }
  for (;;) {
    std::size_t k = decodificar(l, l.buf + l.len, libre);
    l.len += k;
    if (k > 0) return true;
    if (l.fin || libre < 4) return false;
    long n = l.leer(l.ctx, l.crudo + l.crudos, sizeof l.crudo - l.crudos);
    if (n > 0) {
      l.crudos += static_cast<std::size_t>(n);
    } else {
      l.fin = true;  // what is left raw is decoded as it stands
      l.error = n < 0;
    }
  }
}

// ------------------------------------------------------------- the dialect

// The first line with anything on it: a semicolon outside quotes makes the
// semicolon dialect; else a tab, unless the line's commas part it into more
// fields than its tabs do (the tabs are then blanks around fields); else
// the comma.
static Separador dialecto(const unsigned char* p, std::size_t n) {
  bool comillas = false;
  int comas = 0, tabs = 0;
  for (std::size_t i = 0; i < n && (comillas || p[i] != '\n'); ++i) {
    if (p[i] == '"') comillas = !comillas;
    if (comillas) continue;
    if (p[i] == ';') return PUNTO_Y_COMA;
    comas += p[i] == ',';
    tabs += p[i] == '\t';
  }
  return tabs > 0 && tabs >= comas ? TABULADOR : COMA;
}

void lector_iniciar(Lector& l, LeerBytes leer, void* ctx, char forzado) {
  l.leer = leer;
  l.ctx = ctx;
  l.pos = 0;
  l.len = 0;
  l.fin = false;
  l.error = false;
  l.linea = 1;
  l.codificacion = UTF8;
  l.crudos = 0;
  // The byte-order marks that spreadsheets and editors put before the text.
  while (l.len < 3 && leer_mas(l)) {
  }
  if (l.len >= 3 && std::memcmp(l.buf, "\xEF\xBB\xBF", 3) == 0) {
    l.pos = 3;
  } else if (l.len >= 2 && (l.buf[0] == 0xFF || l.buf[0] == 0xFE) &&
             l.buf[1] == (l.buf[0] ^ 1)) {
    l.codificacion = l.buf[0] == 0xFF ? UTF16_LE : UTF16_BE;
    l.crudos = l.len - 2;
    std::memcpy(l.crudo, l.buf + 2, l.crudos);
    l.len = 0;
  }
  if (forzado) {
    l.sep = static_cast<Separador>(forzado);
  } else {
    // The first line with anything on it, whole, or as much as the
    // buffer holds: from a pipe it comes in as it is written.
    std::size_t desde;
    for (;;) {
      desde = l.pos;
      while (desde < l.len && (l.buf[desde] == '\n' || l.buf[desde] == '\r')) ++desde;
      if (std::memchr(l.buf + desde, '\n', l.len - desde) || l.len == sizeof l.buf) break;
      if (l.pos > 0) {
        std::memmove(l.buf, l.buf + l.pos, l.len - l.pos);
        l.len -= l.pos;
        l.pos = 0;
        continue;
      }
      if (!leer_mas(l)) break;
    }
    l.sep = dialecto(l.buf + desde, l.len - desde);
  }
  for (int c = 0; c < 256; ++c) l.especial[c] = c >= 0x80;
  for (int c : {static_cast<int>(l.sep), int{'\n'}, int{'\r'}, int{'"'}})
    l.especial[static_cast<unsigned char>(c)] = true;
}

void registro_iniciar(Registro& r) {
  r.texto = nullptr;
  r.cabe = 0;
  r.usados = 0;
  r.inicio = nullptr;
  r.largo = nullptr;
  r.cabe_campos = 0;
  r.campos = 0;
  r.linea = 0;
  r.fallo = nullptr;
  r.llano = true;
  r.alto = false;
}

void registro_liberar(Registro& r) {
  std::free(r.texto);
  std::free(r.inicio);
  std::free(r.largo);
  registro_iniciar(r);
}

static int mirar_despacio(Lector& l) {
  l.pos = 0;
  l.len = 0;
  return leer_mas(l) ? l.buf[0] : -1;
}

// The next byte without taking it; -1 at the end.
static inline int mirar(Lector& l) {
  return l.pos < l.len ? l.buf[l.pos] : mirar_despacio(l);
}

static inline void tomar(Lector& l) { ++l.pos; }

[[noreturn]] static void sin_memoria() {
  escribir_aviso("vaplote", {"sin memoria"});
  std::_Exit(1);
}

static void* agrandar(void* p, std::size_t n) {
  void* q = std::realloc(p, n);
  if (!q) sin_memoria();
  return q;
}

static void crecer(Registro& r) {
  std::size_t cabe = r.cabe ? 2 * r.cabe : 256;
  r.texto = static_cast<char*>(agrandar(r.texto, cabe));
  r.cabe = cabe;
}

static inline void anadir(Registro& r, int c) {
  if (r.usados == r.cabe) crecer(r);
  r.texto[r.usados++] = static_cast<char>(c);
  r.alto |= c >= 0x80;
}

// Room for more fields; apart, so that opening a field, done for each one,
// stays inline.
static void mas_campos(Registro& r) {
  int cabe = r.cabe_campos ? 2 * r.cabe_campos : 8;
  std::size_t bytes = static_cast<std::size_t>(cabe) * sizeof(std::size_t);
  r.inicio = static_cast<std::size_t*>(agrandar(r.inicio, bytes));
  r.largo = static_cast<std::size_t*>(agrandar(r.largo, bytes));
  r.cabe_campos = cabe;
}

static inline void abrir_campo(Lector& l, Registro& r) {
  // The fields stand in texto separated as in the input, so that a record
  // with no quotes is, as it stands, its own text as CSV.
  if (r.campos > 0) anadir(r, l.sep);
  if (r.campos == r.cabe_campos) mas_campos(r);
  r.inicio[r.campos] = r.usados;
  r.largo[r.campos] = 0;
  ++r.campos;
}

static void cerrar_campo(Registro& r) {
  r.largo[r.campos - 1] = r.usados - r.inicio[r.campos - 1];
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
  if (c == l.sep) {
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

// The bytes of a field that need no look, in one copy.
static void tramo(Lector& l, Registro& r) {
  std::size_t fin = l.pos;
  while (fin < l.len && !l.especial[l.buf[fin]]) ++fin;
  std::size_t n = fin - l.pos;
  if (n > 0) {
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
    if (c == l.sep) {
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

static bool un_registro(Lector& l, Registro& r) {
  r.campos = 0;
  r.usados = 0;
  r.fallo = nullptr;
  r.llano = true;
  r.alto = false;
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
  abrir_campo(l, r);
  if (cr) anadir(r, '\r');
  for (;;) {
    Tras t = !cr && mirar(l) == '"' ? entre_comillas(l, r) : sin_comillas(l, r);
    cr = false;
    cerrar_campo(r);
    if (t == FIN_REGISTRO) return true;
    abrir_campo(l, r);
  }
}

bool leer_registro(Lector& l, Registro& r) {
  // A spreadsheet's blank rows (",,,") are empty lines too.
  while (un_registro(l, r))
    if (r.fallo || r.usados != static_cast<std::size_t>(r.campos - 1)) return true;
  return false;
}
