#include "fila.h"

#include <cstdio>
#include <cstring>

#include "entrada.h"
#include "escribir_real.h"
#include "leer_entero.h"
#include "leer_real.h"
#include "liqvap.h"
#include "vaptab.h"

// The property columns of the output: vaptab's result lines (T, P and v
// to s), then those of liqvap whose key vaptab has not (vf to sg), so that
// one header serves both in one file. Both from the programs' catalogues.
static constexpr bool misma_clave(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

struct Columnas {
  int de_liqvap[liqvap::LINEAS_RESULTADO];  // the state column of each result line
  int total;
};

static constexpr Columnas columnas() {
  Columnas c{};
  c.total = vaptab::LINEAS_RESULTADO;
  for (int i = 0; i < liqvap::LINEAS_RESULTADO; ++i) {
    c.de_liqvap[i] = -1;
    for (int j = 0; j < vaptab::LINEAS_RESULTADO; ++j)
      if (misma_clave(liqvap::CATALOGO[i].clave, vaptab::CATALOGO[j].clave)) c.de_liqvap[i] = j;
    if (c.de_liqvap[i] < 0) c.de_liqvap[i] = c.total++;
  }
  return c;
}

static constexpr Columnas COLUMNAS = columnas();
enum { COLUMNAS_ESTADO = COLUMNAS.total };

static void poner(Escritor& e, const char* s) { poner(e, s, std::strlen(s)); }

// "T [°C],": a column's name and unit, as in the header.
static void poner_titulo(Escritor& e, const Propiedad& p) {
  poner(e, p.clave);
  poner(e, " [");
  poner(e, p.unidad);
  poner(e, "],");
}

// vaptab's pressure, the input's second field.
static constexpr const Propiedad& PRESION = vaptab::CATALOGO[1];
static_assert(misma_clave(PRESION.clave, "P") && PRESION.columna < 0,
              "vaptab's second result line is the pressure as given");

void escribir_cabecera(Escritor& e) {
  poner(e, "programa,presion [");
  poner(e, PRESION.unidad);
  poner(e, "],propiedad,valor,");
  for (const Propiedad& p : vaptab::CATALOGO) poner_titulo(e, p);
  for (int i = 0; i < liqvap::LINEAS_RESULTADO; ++i)
    if (COLUMNAS.de_liqvap[i] >= vaptab::LINEAS_RESULTADO) poner_titulo(e, liqvap::CATALOGO[i]);
  poner(e, "mensaje\n");
}

void poner_campo(Escritor& e, const char* p, std::size_t n) {
  bool comillas = false;
  for (std::size_t i = 0; i < n && !comillas; ++i)
    comillas = p[i] == ',' || p[i] == '"' || p[i] == '\n' || p[i] == '\r';
  if (!comillas) {
    poner(e, p, n);
    return;
  }
  poner(e, '"');
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] == '"') poner(e, '"');
    poner(e, p[i]);
  }
  poner(e, '"');
}

void poner_real(Escritor& e, float x) {
  reservar(e, TEXTO_REAL_MAX);
  e.usados += texto_real(x, e.buf + e.usados);
}

// The programs' texts are code page 437; the CSV is UTF-8.
static void poner_cp437(Escritor& e, const char* s) {
  for (; *s; ++s) {
    switch (static_cast<unsigned char>(*s)) {
      case 0xF8: poner(e, "\xC2\xB0", 2); break;  // °
      case 0xAD: poner(e, "\xC2\xA1", 2); break;  // ¡
      case 0xA8: poner(e, "\xC2\xBF", 2); break;  // ¿
      default: poner(e, *s);
    }
  }
}

// ------------------------------------------------------------- the fields

struct Campo {
  const char* p;
  std::size_t n;
};

static Campo sin_blancos(Campo c) {
  while (c.n > 0 && es_blanco(static_cast<unsigned char>(c.p[0]))) ++c.p, --c.n;
  while (c.n > 0 && es_blanco(static_cast<unsigned char>(c.p[c.n - 1]))) --c.n;
  return c;
}

// Whether the field is the name, byte for byte (a NUL in it is no end).
static bool es(Campo c, const char* nombre) {
  std::size_t i = 0;
  for (; i < c.n; ++i)
    if (nombre[i] == '\0' || c.p[i] != nombre[i]) return false;
  return nombre[i] == '\0';
}

bool es_cabecera(const Registro& r) {
  Campo c = sin_blancos({campo(r, 0), largo(r, 0)});
  static const char programa[] = "programa";
  if (c.n != sizeof programa - 1) return false;
  for (std::size_t i = 0; i < c.n; ++i)
    if ((c.p[i] | 0x20) != programa[i]) return false;
  return true;
}

// The field handed to the programs' own readers as their input.
struct Trozo {
  Campo c;
  std::size_t dado;
};

static std::size_t dar(void* ctx, unsigned char* buf, std::size_t n) {
  Trozo& t = *static_cast<Trozo*>(ctx);
  std::size_t k = t.c.n - t.dado < n ? t.c.n - t.dado : n;
  std::memcpy(buf, t.c.p + t.dado, k);
  t.dado += k;
  return k;
}

// The reader's input holding the field. A field that fits is put in the
// buffer at once with a comma after it, where any number ends, so that the
// reader stops there without asking for more; the comma is not the
// field's, and never given as part of it. A longer one is handed over as
// the reader asks.
static void preparar(Entrada& in, Trozo& t) {
  entrada_iniciar(in, dar, &t, nullptr);
  if (t.c.n < entrada_libre(in)) {
    entrada_cargar(in, t.c.p, t.c.n);
    entrada_cargar(in, ",", 1);
    t.dado = t.c.n + 1;
  }
}

// Whether nothing but white space follows what the reader took: the bytes
// still in its buffer and those it was never handed. A 0x1A, which ends
// the programs' input, is no white space: "60\x1A" + "00" is not 60.
static bool resto_en_blanco(const Entrada& in, const Trozo& t) {
  std::size_t desde = t.dado - entrada_sin_tomar(in);
  for (std::size_t i = desde; i < t.c.n; ++i)
    if (!es_blanco(static_cast<unsigned char>(t.c.p[i]))) return false;
  return true;
}

// A number field is accepted when the programs' reading rule reads a
// number from it and only white space is left: " 6000 " and "6e3" are
// 6000; "6000 Pa", "1,5" and "6e" are no number.
static bool real_entero(Campo c, float& x) {
  Trozo t = {c, 0};
  Entrada in;
  preparar(in, t);
  return leer_real(in, x) == LEIDO && resto_en_blanco(in, t);
}

// The menu number, read as the programs read a selection.
static bool entero_entero(Campo c, short& x) {
  Trozo t = {c, 0};
  Entrada in;
  preparar(in, t);
  return leer_entero(in, x) == LEIDO && resto_en_blanco(in, t);
}

// The property as its table column, by key or menu number (from the
// program's catalogue: a result line that is no column of the table, as
// vaptab's pressure, is neither); -1 when it is neither.
template <int N>
static int propiedad(Campo c, const Propiedad (&catalogo)[N]) {
  Campo s = sin_blancos(c);
  for (const Propiedad& p : catalogo)
    if (p.columna >= 0 && es(s, p.clave)) return p.columna;
  short sel = 0;
  if (s.n > 0 && entero_entero(c, sel))
    for (const Propiedad& p : catalogo)
      if (p.columna >= 0 && p.menu > 0 && sel == p.menu) return p.columna;
  return -1;
}

// --------------------------------------------------------- the bad rows

// A message under construction, at most its buffer, truncated silently.
struct Mensaje {
  char t[600];
  std::size_t n;
};

static void decir(Mensaje& m, const char* s, std::size_t n) {
  for (std::size_t i = 0; i < n && m.n < sizeof m.t; ++i) m.t[m.n++] = s[i];
}
static void decir(Mensaje& m, const char* s) { decir(m, s, std::strlen(s)); }

// A field quoted in a message: control bytes escaped, so that the message
// stays on one line, and a long field cut (not inside a UTF-8 sequence).
static void citar(Mensaje& m, Campo c) {
  enum { MOSTRAR = 40 };
  std::size_t n = c.n;
  bool cortado = n > MOSTRAR;
  if (cortado) {
    n = MOSTRAR;
    while (n > 0 && (static_cast<unsigned char>(c.p[n]) & 0xC0) == 0x80) --n;
  }
  decir(m, "\"");
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char b = static_cast<unsigned char>(c.p[i]);
    if (b < 0x20 || b == 0x7F) {
      char x[5];
      std::snprintf(x, sizeof x, "\\x%02X", b);
      decir(m, x);
    } else {
      decir(m, c.p + i, 1);
    }
  }
  decir(m, cortado ? "...\"" : "\"");
}

// numero: the field was to be a number, where a comma may be a Spanish
// spreadsheet's decimal point.
static bool mala(Escritor& e, const Registro& r, const char* archivo, const char* que,
                 const Campo* cual, bool numero = false) {
  Mensaje m;
  m.n = 0;
  if (archivo) {
    decir(m, archivo);
    decir(m, ": ");
  }
  char linea[32];
  std::snprintf(linea, sizeof linea, "línea %ld: ", r.linea);
  decir(m, linea);
  decir(m, que);
  if (cual) {
    decir(m, " ");
    citar(m, *cual);
        if (numero && std::memchr(cual->p, ',', cual->n))
      decir(m, " (el punto, no la coma, separa los decimales)");
  }
  avisar(e, m.t, m.n);
  for (int i = 0; i < COLUMNAS_ESTADO; ++i) poner(e, ',');
  poner(e, ',');
  poner_campo(e, m.t, m.n);
  poner(e, '\n');
  return false;
}

// ---------------------------------------------------------------- a row

// The state's columns, then the empty message, written in place.
static void poner_estado(Escritor& e, const float* columna[COLUMNAS_ESTADO]) {
  reservar(e, COLUMNAS_ESTADO * (TEXTO_REAL_MAX + 1) + 2);
  char* p = e.buf + e.usados;
  for (int i = 0; i < COLUMNAS_ESTADO; ++i) {
    *p++ = ',';
    if (columna[i]) p += texto_real(*columna[i], p);
  }
  *p++ = ',';
  *p++ = '\n';
  e.usados = static_cast<std::size_t>(p - e.buf);
}

static void sin_estado(Escritor& e, const char* mensaje_cp437) {
  for (int i = 0; i < COLUMNAS_ESTADO; ++i) poner(e, ',');
  poner(e, ',');
  poner_cp437(e, mensaje_cp437);
  poner(e, '\n');
}

bool responder(Escritor& e, const Registro& r, const char* archivo) {
  Campo f[CAMPOS];
  for (int i = 0; i < CAMPOS; ++i) f[i] = {campo(r, i), largo(r, i)};
  if (r.llano && !r.fallo) {
    // The fields as they came, already CSV; the missing ones empty.
    poner(e, r.texto, r.usados);
    for (int i = r.campos; i < CAMPOS; ++i) poner(e, ',');
  } else {
    for (int i = 0; i < CAMPOS; ++i) {
      if (i) poner(e, ',');
      poner_campo(e, f[i].p, f[i].n);
    }
  }
  if (r.fallo) return mala(e, r, archivo, r.fallo, nullptr);
  if (r.campos > CAMPOS) {
    char que[64];
    std::snprintf(que, sizeof que, "sobran campos: %d en vez de 4", r.campos);
    return mala(e, r, archivo, que, nullptr);
  }
  Campo programa = sin_blancos(f[0]);
  Campo presion = f[1], prop = f[2], valor = f[3];
  bool vaptab = es(programa, "vaptab");
  if (programa.n == 0) return mala(e, r, archivo, "falta el programa", nullptr);
  if (!vaptab && !es(programa, "liqvap"))
    return mala(e, r, archivo, "programa desconocido", &f[0]);
  if (sin_blancos(prop).n == 0) return mala(e, r, archivo, "falta la propiedad", nullptr);
  int col = vaptab ? propiedad(prop, vaptab::CATALOGO) : propiedad(prop, liqvap::CATALOGO);
  if (col < 0) return mala(e, r, archivo, "propiedad desconocida", &prop);
  float p = 0;
  if (vaptab) {
    if (sin_blancos(presion).n == 0) return mala(e, r, archivo, "falta la presión", nullptr);
    if (!real_entero(presion, p)) return mala(e, r, archivo, "presión no numérica", &presion, true);
  } else if (sin_blancos(presion).n != 0) {
    return mala(e, r, archivo, "liqvap no lleva presión:", &presion);
  }
  float val = 0;
  if (sin_blancos(valor).n == 0) return mala(e, r, archivo, "falta el valor", nullptr);
  if (!real_entero(valor, val)) return mala(e, r, archivo, "valor no numérico", &valor, true);

  if (vaptab) {
    char bandera;
    int marca;
    float R[5];
    if (!vaptab::colocar(p, bandera, marca)) {
      sin_estado(e, PRESION_FUERA_DE_RANGO);
    } else if (!vaptab::consultar(bandera, marca, col, val, p, R)) {
      sin_estado(e, VALOR_FUERA_DE_TABLA);
    } else {
      // The vaptab result block: T, the pressure as given, v, u, h, s.
      const float* c[COLUMNAS_ESTADO] = {};
      for (int i = 0; i < vaptab::LINEAS_RESULTADO; ++i) {
        int k = vaptab::CATALOGO[i].columna;
        c[i] = k < 0 ? &p : &R[k];
      }
      poner_estado(e, c);
    }
    return true;
  }
  float res[11];
  if (!liqvap::buscar(col, val, res)) {
    sin_estado(e, VALOR_FUERA_DE_RANGO);
    return true;
  }
  const float* c[COLUMNAS_ESTADO] = {};
  for (int i = 0; i < liqvap::LINEAS_RESULTADO; ++i)
    c[COLUMNAS.de_liqvap[i]] = &res[liqvap::CATALOGO[i].columna];
  poner_estado(e, c);
  return true;
}
