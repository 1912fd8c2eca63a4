#include "malas.h"

#include <cstdio>
#include <cstring>

#include "utf8.h"
#include "vapor.h"

static void decir(Mensaje& m, const char* s, std::size_t n) {
  for (std::size_t i = 0; i < n && m.n < sizeof m.t; ++i) m.t[m.n++] = s[i];
}
static void decir(Mensaje& m, const char* s) { decir(m, s, std::strlen(s)); }

// The code point of a well-formed UTF-8 sequence of k bytes.
static unsigned long punto_de_codigo(const unsigned char* p, std::size_t k) {
  if (k == 1) return p[0];
  unsigned long c = p[0] & (0x7F >> k);
  for (std::size_t i = 1; i < k; ++i) c = c << 6 | (p[i] & 0x3F);
  return c;
}

// The characters that show nothing, or nothing like themselves: C1
// controls, spaces other than the blank, joiners, direction marks, the
// byte-order mark, variation selectors, tags.
static bool invisible(unsigned long c) {
  return (c >= 0x80 && c <= 0xA0) || c == 0xAD || c == 0x34F || c == 0x61C || c == 0x115F ||
         c == 0x1160 || c == 0x17B4 || c == 0x17B5 || c == 0x180E ||
         (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
         (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0x3164 ||
         (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
         (c >= 0xFFF0 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE0FFF);
}

// Bytes of a field or a file name in a message: control bytes, and bytes
// that are not UTF-8, as \xHH, invisible characters as \u{FEFF}, so that
// the message stays one line of UTF-8 and shows what the field holds.
static void decir_escapado(Mensaje& m, const char* s, std::size_t n) {
  const unsigned char* u = reinterpret_cast<const unsigned char*>(s);
  for (std::size_t i = 0; i < n;) {
    std::size_t k = secuencia_utf8(u + i, n - i);
    char x[16];
    if (k == 0 || u[i] < 0x20 || u[i] == 0x7F) {
      std::snprintf(x, sizeof x, "\\x%02X", u[i]);
      decir(m, x);
      k = 1;
    } else if (k > 1 && invisible(punto_de_codigo(u + i, k))) {
      std::snprintf(x, sizeof x, "\\u{%lX}", punto_de_codigo(u + i, k));
      decir(m, x);
    } else {
      decir(m, s + i, k);
    }
    i += k;
  }
}

// A field quoted in a message, a long one cut (not inside a UTF-8
// sequence).
static void citar(Mensaje& m, Campo c) {
  enum { MOSTRAR = 40 };
  std::size_t n = c.n;
  bool cortado = n > MOSTRAR;
  if (cortado) {
    n = MOSTRAR;
    while (n > 0 && (static_cast<unsigned char>(c.p[n]) & 0xC0) == 0x80) --n;
  }
  decir(m, "\"");
  decir_escapado(m, c.p, n);
  decir(m, cortado ? "...\"" : "\"");
}

static const char* nombre_dialecto(Separador sep) {
  switch (sep) {
    case PUNTO_Y_COMA:
      return "punto y coma";
    case TABULADOR:
      return "tabuladores";
    default:
      return "comas";
  }
}

// What to write instead, for a row that does not part as the dialect says.
static void pista_dialecto(Mensaje& m, const Origen& o) {
  decir(m, " (los campos van separados por ");
  decir(m, nombre_dialecto(o.sep));
  decir(m, o.forzado          ? ", como pide --separador)"
           : o.sep_en_archivo ? ", como dice su línea sep=)"
                              : ", como en la primera línea)");
}

// Whether the field holds a separator of another dialect: the row was
// written in one, and read in another.
// (Tabs around a field are blanks.)
static bool otro_separador(Campo c, const Origen& o, bool numero) {
  c = sin_blancos(c);
  for (std::size_t i = 0; i < c.n; ++i) {
    char b = c.p[i];
    if (b == o.sep) continue;
    // A comma in a number is a decimal mark, right or wrong, not a separator.
    if (b == ';' || b == '\t' || (b == ',' && !numero)) return true;
  }
  return false;
}


// " (vaptab: T, v, u, h, s o de 1 a 5)": what the program can be asked
// by, from the library's keys.
static void lista(Mensaje& m, const char* nombre, int programa, int n) {
  decir(m, " (");
  decir(m, nombre);
  decir(m, ": ");
  int menu = 0;
  for (int i = 0; i < n; ++i) {
    const char* k = vapor_clave(programa, i);
    int s = vapor_buscada(programa, k, std::strlen(k));
    if (s == 0) continue;
    if (menu) decir(m, ", ");
    decir(m, k);
    if (s > menu) menu = s;
  }
  char hasta[32];
  std::snprintf(hasta, sizeof hasta, " o de 1 a %d)", menu);
  decir(m, hasta);
}

static void decir_donde(Mensaje& m, const Origen& o, long linea) {
  m.n = 0;
  if (o.archivo) {
    decir_escapado(m, o.archivo, std::strlen(o.archivo));
    decir(m, ": ");
  }
  char t[32];
  std::snprintf(t, sizeof t, "línea %ld: ", linea);
  decir(m, t);
}

void mensaje_de_fila(Mensaje& m, const Registro& r, const Origen& o, const char* que,
                     const Campo* cual, Pista pista) {
  decir_donde(m, o, r.linea);
  decir(m, que);
  if (cual) {
    decir(m, " ");
    citar(m, *cual);
  }
  bool numero = pista == DECIMALES || pista == PISTA_MILLARES || pista == PISTA_AMBIGUO;
  if (pista == DIALECTO || (cual && otro_separador(*cual, o, numero))) {
    pista_dialecto(m, o);
  } else if (pista == PROGRAMAS) {
    decir(m, " (vaptab o liqvap)");
  } else if (pista == DE_VAPTAB) {
    lista(m, "vaptab", VAPOR_VAPTAB, VAPOR_VAPTAB_N);
  } else if (pista == DE_LIQVAP) {
    lista(m, "liqvap", VAPOR_LIQVAP, VAPOR_LIQVAP_N);
  } else if (pista == DECIMALES || pista == PISTA_MILLARES) {
    const char* pp = static_cast<const char*>(std::memchr(cual->p, '.', cual->n));
    const char* pc = static_cast<const char*>(std::memchr(cual->p, ',', cual->n));
    std::size_t resto = pp ? cual->n - static_cast<std::size_t>(pp - cual->p) - 1 : 0;
    // One point, or one comma: a decimal mark, maybe the wrong one.
    bool punto = pp && !std::memchr(pp + 1, '.', resto);
    bool coma = pc && !std::memchr(pc + 1, ',',
                                   cual->n - static_cast<std::size_t>(pc - cual->p) - 1);
    const char* decimales = nullptr;
    if (o.decimal == ',' && punto && !pc)
      decimales = "la coma, no el punto, separa los decimales";
    if (o.decimal == '.' && coma && !pp)
      decimales = "el punto, no la coma, separa los decimales";
    if (pista == PISTA_MILLARES) {
      char t[48];
      std::size_t n = sin_millares(*cual, o.decimal, t, sizeof t);
      decir(m, " (");
      if (decimales) {
        decir(m, decimales);
        decir(m, "; ");
      }
      decir(m, "no se leen separadores de millares: ");
      decir(m, t, n);
      decir(m, ")");
    } else if (decimales) {
      decir(m, " (");
      decir(m, decimales);
      decir(m, ")");
    }
  } else if (pista == PISTA_AMBIGUO) {
    char t[48];
    std::size_t n = sin_millares(*cual, 0, t, sizeof t);
    decir(
        m,
        " (¿coma decimal o de millares? con --decimal coma es decimal; los millares van sin "
        "separador: ");
    decir(m, t, n);
    decir(m, ")");
  }
}

void mensaje_codificacion(Mensaje& m, const Origen& o, long linea) {
  decir_donde(m, o, linea);
  decir(m, "no es UTF-8: se lee como Windows-1252 desde aquí");
}

void mensaje_columna(Mensaje& m, const Registro& r, const Origen& o, int i, Campo suyo,
                     Campo salida) {
  decir_donde(m, o, r.linea);
  char t[64];
  std::snprintf(t, sizeof t, "la columna %d se llama ", i + 1);
  decir(m, t);
  citar(m, suyo);
  if (salida.n) {
    decir(m, " y en la salida ");
    citar(m, salida);
  } else {
    decir(m, " y en la salida no tiene nombre");
  }
}
