#include "malas.h"

#include <cstdio>
#include <cstring>

#include "liqvap.h"
#include "utf8.h"
#include "vaptab.h"

static void decir(Mensaje& m, const char* s, std::size_t n) {
  for (std::size_t i = 0; i < n && m.n < sizeof m.t; ++i) m.t[m.n++] = s[i];
}
static void decir(Mensaje& m, const char* s) { decir(m, s, std::strlen(s)); }

// Bytes of a field or a file name in a message: control bytes, and bytes
// that are not UTF-8, as \xHH, so that the message stays one line of UTF-8.
static void decir_escapado(Mensaje& m, const char* s, std::size_t n) {
  const unsigned char* u = reinterpret_cast<const unsigned char*>(s);
  for (std::size_t i = 0; i < n;) {
    std::size_t k = secuencia_utf8(u + i, n - i);
    if (k == 0 || u[i] < 0x20 || u[i] == 0x7F) {
      char x[5];
      std::snprintf(x, sizeof x, "\\x%02X", u[i]);
      decir(m, x);
      k = 1;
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
    case PUNTO_Y_COMA: return "punto y coma";
    case TABULADOR: return "tabuladores";
    default: return "comas";
  }
}

// What to write instead, for a row that does not part as the dialect says.
static void pista_dialecto(Mensaje& m, const Origen& o) {
  decir(m, " (los campos van separados por ");
  decir(m, nombre_dialecto(o.sep));
  decir(m, o.forzado ? ", como pide --separador)" : ", como en la primera línea)");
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
// by, from its catalogue.
template <int N>
static void lista(Mensaje& m, const char* programa, const Propiedad (&catalogo)[N]) {
  decir(m, " (");
  decir(m, programa);
  decir(m, ": ");
  int menu = 0;
  for (const Propiedad& p : catalogo) {
    if (p.columna < 0) continue;
    if (menu) decir(m, ", ");
    decir(m, p.clave);
    if (p.menu > menu) menu = p.menu;
  }
  char hasta[32];
  std::snprintf(hasta, sizeof hasta, " o de 1 a %d)", menu);
  decir(m, hasta);
}

void mensaje_de_fila(Mensaje& m, const Registro& r, const Origen& o, const char* que,
                     const Campo* cual, Pista pista) {
  m.n = 0;
  if (o.archivo) {
    decir_escapado(m, o.archivo, std::strlen(o.archivo));
    decir(m, ": ");
  }
  char linea[32];
  std::snprintf(linea, sizeof linea, "línea %ld: ", r.linea);
  decir(m, linea);
  decir(m, que);
  if (cual) {
    decir(m, " ");
    citar(m, *cual);
  }
  if (pista == DIALECTO || (cual && otro_separador(*cual, o, pista == DECIMALES))) {
    pista_dialecto(m, o);
  } else if (pista == PROGRAMAS) {
    decir(m, " (vaptab o liqvap)");
  } else if (pista == DE_VAPTAB) {
    lista(m, "vaptab", vaptab::CATALOGO);
  } else if (pista == DE_LIQVAP) {
    lista(m, "liqvap", liqvap::CATALOGO);
  } else if (pista == DECIMALES && o.sep == PUNTO_Y_COMA) {
    if (std::memchr(cual->p, '.', cual->n))
      decir(m, " (la coma, no el punto, separa los decimales)");
  } else if (pista == DECIMALES) {
    if (std::memchr(cual->p, ',', cual->n))
      decir(m, " (el punto, no la coma, separa los decimales)");
  }
}
