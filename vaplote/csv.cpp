#include "csv.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "aviso.h"
#include "utf8.h"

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

// A Ctrl-Z among the n bytes just put at p ends the input there, as it
// ends the programs'; the bytes before it stay. The count kept.
static std::size_t hasta_ctrl_z(Lector& l, const unsigned char* p, std::size_t n) {
  const void* z = std::memchr(p, 0x1A, n);
  if (!z) return n;
  l.fin = true;
  l.crudos = 0;
  return static_cast<std::size_t>(static_cast<const unsigned char*>(z) - p);
}

// The source of the text: into the libre bytes at p, what one read gives
// (decoded, for UTF-16), or what is being read again; 0 at the end of the
// input or on a read error.
static std::size_t dar_texto(void* ctx, unsigned char* p, std::size_t libre) {
  Lector& l = *static_cast<Lector*>(ctx);
  Guardado& g = l.repaso;
  if (g.leidos < g.n) {
    std::size_t k = g.n - g.leidos < libre ? g.n - g.leidos : libre;
    std::memcpy(p, g.p + g.leidos, k);
    g.leidos += k;
    return k;
  }
  if (l.codificacion != UTF16_LE && l.codificacion != UTF16_BE) {
    if (l.fin) return 0;
    long n = l.leer(l.ctx, p, libre);
    if (n > 0) {
      std::size_t k = static_cast<std::size_t>(n);
      // Until the byte-order mark is looked at, a 0x1A may be half of a
      // UTF-16 unit.
      return l.sep ? hasta_ctrl_z(l, p, k) : k;
    }
    l.fin = true;
    l.error = n < 0;
    return 0;
  }
  for (;;) {
    std::size_t k = hasta_ctrl_z(l, p, decodificar(l, p, libre));
    if (k > 0) return k;
    if (l.fin || libre < 4) return 0;
    long n = l.leer(l.ctx, l.crudo + l.crudos, sizeof l.crudo - l.crudos);
    if (n > 0) {
      l.crudos += static_cast<std::size_t>(n);
    } else {
      l.fin = true;  // what is left raw is decoded as it stands
      l.error = n < 0;
    }
  }
}

// Appends to the buffer what the source gives, the output delivered first;
// false at the end of the input, on a read error, or when the buffer is
// full.
static bool leer_mas(Lector& l) { return entrada_leer_mas(l.texto); }

// Whether a byte-order mark is next: the three bytes brought together at
// the front of the buffer first, when they are not all in it.
static bool bom_delante(Lector& l) {
  if (l.texto.len - l.texto.pos < 3) {
    std::memmove(l.texto.buf, l.texto.buf + l.texto.pos, l.texto.len - l.texto.pos);
    l.texto.len -= l.texto.pos;
    l.texto.pos = 0;
    while (l.texto.len < 3 && leer_mas(l)) {
    }
  }
  return l.texto.len - l.texto.pos >= 3 &&
         std::memcmp(l.texto.buf + l.texto.pos, "\xEF\xBB\xBF", 3) == 0;
}

// ------------------------------------------------------------- the dialect

// The first line with anything on it: a semicolon outside quotes makes the
// semicolon dialect; else a tab, unless the line's commas part it into more
// fields than its tabs do (the tabs are then blanks around fields); else
// the comma. A quote opens a quoted field only at a field's start.
static Separador dialecto(const unsigned char* p, std::size_t n) {
  bool comillas = false;
  int comas = 0, tabs = 0;
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char c = p[i];
    if (comillas) {
      if (c == '"' && i + 1 < n && p[i + 1] == '"') ++i;
      else if (c == '"') comillas = false;
      continue;
    }
    if (c == '\n' || c == '\r') break;
    if (c == '"' && (i == 0 || p[i - 1] == ',' || p[i - 1] == ';' || p[i - 1] == '\t')) {
      comillas = true;
      continue;
    }
    if (c == ';') return PUNTO_Y_COMA;
    comas += c == ',';
    tabs += c == '\t';
  }
  return tabs > 0 && tabs >= comas ? TABULADOR : COMA;
}

static bool fin_de_linea_en(const unsigned char* p, std::size_t n) {
  return std::memchr(p, '\n', n) || std::memchr(p, '\r', n);
}

// The line ends in p: CR LF counts once.
static long lineas_en(const unsigned char* p, std::size_t n) {
  long k = 0;
  for (std::size_t i = 0; i < n; ++i)
    k += p[i] == '\n' || (p[i] == '\r' && (i + 1 == n || p[i + 1] != '\n'));
  return k;
}

// "sep=;" (Excel's way of naming the separator) as the line at p, whose
// end is in the buffer or is the input's: the separator, or 0.
static char linea_sep(const Lector& l, std::size_t p) {
  const unsigned char* b = l.texto.buf + p;
  std::size_t n = l.texto.len - p;
  if (n < 5 || (b[0] | 0x20) != 's' || (b[1] | 0x20) != 'e' || (b[2] | 0x20) != 'p' ||
      b[3] != '=')
    return 0;
  if (b[4] != ',' && b[4] != ';' && b[4] != '\t') return 0;
  if (n > 5 && b[5] != '\n' && b[5] != '\r') return 0;
  return static_cast<char>(b[4]);
}

void lector_iniciar(Lector& l, LeerBytes leer, void* ctx, Salida* eco, char forzado) {
  l.leer = leer;
  l.ctx = ctx;
  Entrada& t = l.texto;
  entrada_iniciar_cruda(t, dar_texto, &l, eco, l.buf, sizeof l.buf);
  l.fin = false;
  l.error = false;
  l.linea = 1;
  l.sep = static_cast<Separador>(0);
  l.sep_en_archivo = false;
  l.codificacion = UTF8;
  l.desde_1252 = 0;
  l.crudos = 0;
  l.abierto = Guardado{nullptr, 0, 0, 0};
  l.repaso = Guardado{nullptr, 0, 0, 0};
  // The byte-order marks that spreadsheets and editors put before the text.
  while (t.len < 3 && leer_mas(l)) {
  }
  if (t.len >= 3 && std::memcmp(t.buf, "\xEF\xBB\xBF", 3) == 0) {
    t.pos = 3;
  } else if (t.len >= 2 && (t.buf[0] == 0xFF || t.buf[0] == 0xFE) &&
             t.buf[1] == (t.buf[0] ^ 1)) {
    l.codificacion = t.buf[0] == 0xFF ? UTF16_LE : UTF16_BE;
    l.crudos = t.len - 2;
    std::memcpy(l.crudo, t.buf + 2, l.crudos);
    t.len = 0;
  }
  // The text's bytes are known now: the first ones may hold a Ctrl-Z.
  l.sep = forzado ? static_cast<Separador>(forzado) : COMA;
  if (l.codificacion == UTF8) t.len = t.pos + hasta_ctrl_z(l, t.buf + t.pos, t.len - t.pos);
  // The first line with anything on it, whole, or as much as the buffer
  // holds: from a pipe it comes in as it is written.
  std::size_t desde;
  for (;;) {
    desde = t.pos;
    while (desde < t.len && (t.buf[desde] == '\n' || t.buf[desde] == '\r')) ++desde;
    if (fin_de_linea_en(t.buf + desde, t.len - desde) || t.len == t.cabe) break;
    if (t.pos > 0) {
      std::memmove(t.buf, t.buf + t.pos, t.len - t.pos);
      t.len -= t.pos;
      t.pos = 0;
      continue;
    }
    if (!leer_mas(l)) break;
  }
  if (char s = linea_sep(l, desde)) {
    l.sep_en_archivo = true;
    if (!forzado) l.sep = static_cast<Separador>(s);
    std::size_t fin = desde + 5;
    if (fin < t.len && t.buf[fin] == '\r') ++fin;
    if (fin < t.len && t.buf[fin] == '\n') ++fin;
    l.linea += lineas_en(t.buf + t.pos, fin - t.pos);
    t.pos = fin;
  } else if (!forzado) {
    l.sep = dialecto(t.buf + desde, t.len - desde);
  }
  for (int c = 0; c < 256; ++c) l.especial[c] = c >= 0x80;
  for (int c : {static_cast<int>(l.sep), int{'\n'}, int{'\r'}, int{'"'}})
    l.especial[static_cast<unsigned char>(c)] = true;
}

void lector_liberar(Lector& l) {
  std::free(l.abierto.p);
  std::free(l.repaso.p);
  l.abierto = Guardado{nullptr, 0, 0, 0};
  l.repaso = Guardado{nullptr, 0, 0, 0};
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
  r.tras_bom = false;
  r.otro = nullptr;
  r.cabe_otro = 0;
}

void registro_liberar(Registro& r) {
  std::free(r.texto);
  std::free(r.inicio);
  std::free(r.largo);
  std::free(r.otro);
  registro_iniciar(r);
}

// The next byte without taking it; -1 at the end.
static inline int mirar(Lector& l) { return entrada_mirar_cruda(l.texto); }

static inline void tomar(Lector& l) { entrada_tomar(l.texto); }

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
    if (c == '\n' || c == '\r') {
      if (c == '\r' && mirar(l) == '\n') tomar(l);
      ++l.linea;
      return;
    }
  }
}

// Takes the line end c just looked at: LF, CR LF or CR alone.
static void fin_de_linea(Lector& l, int c) {
  tomar(l);
  if (c == '\r' && mirar(l) == '\n') tomar(l);
  ++l.linea;
}

static void guardar(Guardado& g, int c) {
  if (g.n == g.cabe) {
    g.cabe = g.cabe ? 2 * g.cabe : 4096;
    g.p = static_cast<unsigned char*>(agrandar(g.p, g.cabe));
  }
  g.p[g.n++] = static_cast<unsigned char>(c);
}

// The lines kept after an open quote are read again, from the line after
// the one where it opened: one typo loses one row, not the rest. What the
// buffer and the text read again still hold comes after them.
static void leer_otra_vez(Lector& l, long linea) {
  for (std::size_t i = l.texto.pos; i < l.texto.len; ++i) guardar(l.abierto, l.texto.buf[i]);
  for (std::size_t i = l.repaso.leidos; i < l.repaso.n; ++i)
    guardar(l.abierto, l.repaso.p[i]);
  std::free(l.repaso.p);
  l.repaso = l.abierto;
  l.repaso.leidos = 0;
  l.abierto = Guardado{nullptr, 0, 0, 0};
  l.texto.pos = l.texto.len = 0;
  l.texto.terminada = false;  // what is read again comes before the end
  l.linea = linea;
}

enum Tras { OTRO_CAMPO, FIN_REGISTRO };

static Tras entre_comillas(Lector& l, Registro& r) {
  r.llano = false;
  const long abierta = l.linea;
  tomar(l);
  bool partido = false;    // a line end is in the field
  bool guardando = false;  // its raw bytes are kept, from its second line
  std::size_t corte = 0;   // where the field's first line ends in texto
  l.abierto.n = 0;
  for (;;) {
    int c = mirar(l);
    if (c == -1) {
      r.fallo = "comillas sin cerrar";
      if (partido) {
        r.usados = corte;
        r.linea = abierta;
        leer_otra_vez(l, abierta + 1);
      }
      return FIN_REGISTRO;
    }
    tomar(l);
    if (guardando) guardar(l.abierto, c);
    if (c == '"') {
      if (mirar(l) != '"') break;
      tomar(l);
      if (guardando) guardar(l.abierto, c);
    } else if (c == '\n' || c == '\r') {
      if (!partido) corte = r.usados;
      partido = true;
      if (c == '\n' || mirar(l) != '\n') {
        ++l.linea;
        guardando = true;
      }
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
    fin_de_linea(l, c);
    return FIN_REGISTRO;
  }
  r.fallo = "texto tras las comillas de cierre";
  if (partido) {
    // A quote that closed lines later, before text: a stray opening quote
    // that took the rows after it, read again.
    r.fallo = "comillas sin cerrar";
    r.usados = corte;
    r.linea = abierta;
    leer_otra_vez(l, abierta + 1);
    return FIN_REGISTRO;
  }
  descartar_linea(l);
  return FIN_REGISTRO;
}

// The bytes of a field that need no look, in one copy.
static void tramo(Lector& l, Registro& r) {
  std::size_t fin = l.texto.pos;
  while (fin < l.texto.len && !l.especial[l.texto.buf[fin]]) ++fin;
  std::size_t n = fin - l.texto.pos;
  if (n > 0) {
    while (r.cabe - r.usados < n) crecer(r);
    std::memcpy(r.texto + r.usados, l.texto.buf + l.texto.pos, n);
    r.usados += n;
  }
  l.texto.pos = fin;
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
      fin_de_linea(l, c);
      return FIN_REGISTRO;
    }
    // A quote inside a field is one of its characters ("5" pulgadas"): a
    // typo in a note costs no lookup. Written back, it needs quotes.
    if (c == '"') r.llano = false;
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
  r.tras_bom = false;
  // Empty lines hold no row; a byte-order mark at a line's start is no
  // character of it (two files joined).
  for (;;) {
    int c = mirar(l);
    if (c == -1) return false;
    if (c == '\n' || c == '\r') {
      fin_de_linea(l, c);
      continue;
    }
    if (c == 0xEF && bom_delante(l)) {
      l.texto.pos += 3;
      r.tras_bom = true;
      continue;
    }
    break;
  }
  r.linea = l.linea;
  abrir_campo(l, r);
  for (;;) {
    Tras t = mirar(l) == '"' ? entre_comillas(l, r) : sin_comillas(l, r);
    cerrar_campo(r);
    if (t == FIN_REGISTRO) return true;
    abrir_campo(l, r);
  }
}

// Windows-1252's characters at 0x80 to 0x9F; 0 where it has none.
static const unsigned short CP1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// n bytes of Windows-1252 as UTF-8 at out; the count written. A byte the
// code page has no character for is U+FFFD.
static std::size_t de_1252(const char* p, std::size_t n, char* out) {
  std::size_t k = 0;
  unsigned char* o = reinterpret_cast<unsigned char*>(out);
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char b = static_cast<unsigned char>(p[i]);
    unsigned long c = b < 0x80 || b >= 0xA0 ? b : CP1252[b - 0x80];
    k += utf8(c ? c : 0xFFFD, o + k);
  }
  return k;
}

// The record's text decoded from Windows-1252, each field's place with it.
static void registro_de_1252(Registro& r) {
  std::size_t cabe = 3 * r.usados + 1;
  if (r.cabe_otro < cabe) {
    r.otro = static_cast<char*>(agrandar(r.otro, cabe));
    r.cabe_otro = cabe;
  }
  std::size_t i = 0, k = 0;
  for (int f = 0; f < r.campos; ++f) {
    k += de_1252(r.texto + i, r.inicio[f] - i, r.otro + k);  // the separator
    i = r.inicio[f];
    r.inicio[f] = k;
    k += de_1252(r.texto + i, r.largo[f], r.otro + k);
    i += r.largo[f];
    r.largo[f] = k - r.inicio[f];
  }
  k += de_1252(r.texto + i, r.usados - i, r.otro + k);
  char* t = r.texto;
  std::size_t c = r.cabe;
  r.texto = r.otro;
  r.cabe = r.cabe_otro;
  r.otro = t;
  r.cabe_otro = c;
  r.usados = k;
}

bool leer_registro(Lector& l, Registro& r) {
  while (un_registro(l, r)) {
    // A spreadsheet's blank rows (",,,") are empty lines too.
    if (!r.fallo && r.usados == static_cast<std::size_t>(r.campos - 1)) continue;
    if (r.alto) {
      // The first record that is not UTF-8 shows the input's code page.
      if (l.codificacion == UTF8 && !es_utf8(r.texto, r.usados)) {
        l.codificacion = WINDOWS_1252;
        l.desde_1252 = r.linea;
      }
      if (l.codificacion == WINDOWS_1252) registro_de_1252(r);
    }
    return true;
  }
  return false;
}
