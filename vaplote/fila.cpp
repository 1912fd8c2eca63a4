#include "fila.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "entrada.h"
#include "escribir_real.h"
#include "leer_entero.h"
#include "leer_real.h"
#include "liqvap.h"
#include "utf8.h"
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

// vaptab's pressure, the input's second field.
static constexpr const Propiedad& PRESION = vaptab::CATALOGO[1];
static_assert(misma_clave(PRESION.clave, "P") && PRESION.columna < 0,
              "vaptab's second result line is the pressure as given");

void empezar_salida(Escritor& e) {
  if (e.sep == PUNTO_Y_COMA) poner(e, "\xEF\xBB\xBF", 3);
}

void poner_campo(Escritor& e, const char* p, std::size_t n) {
  const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
  bool comillas = false, alto = false;
  for (std::size_t i = 0; i < n; ++i) {
    comillas |= u[i] == e.sep || u[i] == '"' || u[i] == '\n' || u[i] == '\r';
    alto |= u[i] >= 0x80;
  }
  if (!comillas && (!alto || es_utf8(p, n))) {
    poner(e, p, n);
    return;
  }
  if (comillas) poner(e, '"');
  for (std::size_t i = 0; i < n;) {
    std::size_t k = secuencia_utf8(u + i, n - i);
    if (k == 0) {
      poner(e, "\xEF\xBF\xBD", 3);  // U+FFFD, the replacement character
      ++i;
      continue;
    }
    if (p[i] == '"') poner(e, '"');
    poner(e, p + i, k);
    i += k;
  }
  if (comillas) poner(e, '"');
}

// The number's text in place at p, its point a comma in the semicolon
// dialect (the output rule writes at most one point, and none in an
// exponent: 2,209e+07).
static inline std::size_t texto_en(const Escritor& e, float x, char* p) {
  std::size_t n = texto_real(x, p);
  if (e.sep == PUNTO_Y_COMA)
    for (std::size_t i = 0; i < n; ++i)
      if (p[i] == '.') p[i] = ',';
  return n;
}

void poner_real(Escritor& e, float x) {
  reservar(e, TEXTO_REAL_MAX);
  e.usados += texto_en(e, x, e.buf + e.usados);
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

static void poner(Escritor& e, const char* s) { poner(e, s, std::strlen(s)); }

// "T [°C]" after its separator: a column's name and unit, as in the header.
static void poner_titulo(Escritor& e, const Propiedad& p) {
  poner(e, e.sep);
  poner(e, p.clave);
  poner(e, " [");
  poner(e, p.unidad);
  poner(e, "]");
}

void escribir_cabecera(Escritor& e, const Registro* primero) {
  const char s[] = {e.sep, '\0'};
  for (const char* t : {"programa", s, "presion [", PRESION.unidad, "]", s, "propiedad", s, "valor"})
    poner(e, t);
  for (const Propiedad& p : vaptab::CATALOGO) poner_titulo(e, p);
  for (int i = 0; i < liqvap::LINEAS_RESULTADO; ++i)
    if (COLUMNAS.de_liqvap[i] >= vaptab::LINEAS_RESULTADO) poner_titulo(e, liqvap::CATALOGO[i]);
  poner(e, e.sep);
  poner(e, "mensaje");
  bool cabecera = primero && es_cabecera(*primero);
  for (int i = CAMPOS; primero && i < primero->campos; ++i) {
    poner(e, e.sep);
    if (cabecera) {
      poner_campo(e, campo(*primero, i), largo(*primero, i));
    } else {
      char nombre[24];
      int n = std::snprintf(nombre, sizeof nombre, "columna%d", i + 1);
      poner(e, nombre, static_cast<std::size_t>(n));
    }
  }
  poner(e, '\n');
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

// Whether the field is the name in any case ("VAPTAB", "Programa").
static bool es_sin_caso(Campo c, const char* nombre) {
  std::size_t i = 0;
  for (; i < c.n; ++i)
    if (nombre[i] == '\0' || (c.p[i] | 0x20) != nombre[i]) return false;
  return nombre[i] == '\0';
}

// A number field of the input's dialect. In the semicolon dialect the one
// comma is the decimal mark, made a point for the reading rule; a point
// there is a thousands mark (20.000), and no number is read.
static bool numero(Campo c, Separador sep, float& x) {
  if (sep != PUNTO_Y_COMA) return real_entero(c, x);
  if (std::memchr(c.p, '.', c.n)) return false;
  const char* coma = static_cast<const char*>(std::memchr(c.p, ',', c.n));
  if (!coma) return real_entero(c, x);
  if (std::memchr(coma + 1, ',', c.n - static_cast<std::size_t>(coma + 1 - c.p))) return false;
  // The field with its point, in a copy kept for the next such field.
  static char* copia = nullptr;
  static std::size_t cabe = 0;
  if (cabe < c.n) {
    char* q = static_cast<char*>(std::realloc(copia, c.n));
    if (!q) return false;
    copia = q;
    cabe = c.n;
  }
  std::memcpy(copia, c.p, c.n);
  copia[coma - c.p] = '.';
  return real_entero({copia, c.n}, x);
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

// What a message adds to say what to write.
enum Pista { NINGUNA, PROGRAMAS, DE_VAPTAB, DE_LIQVAP, DECIMALES, DIALECTO };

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

static bool mala(Escritor& e, const Registro& r, const Origen& o, const char* que,
                 const Campo* cual = nullptr, Pista pista = NINGUNA) {
  Mensaje m;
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
  avisar(e, m.t, m.n);
  for (int i = 0; i <= COLUMNAS_ESTADO; ++i) poner(e, e.sep);
  poner_campo(e, m.t, m.n);
  return false;
}

// ---------------------------------------------------------------- a row

// The state's columns, then the separator before the empty message,
// written in place.
static void poner_estado(Escritor& e, const float* columna[COLUMNAS_ESTADO]) {
  reservar(e, COLUMNAS_ESTADO * (TEXTO_REAL_MAX + 1) + 1);
  char* p = e.buf + e.usados;
  for (int i = 0; i < COLUMNAS_ESTADO; ++i) {
    *p++ = e.sep;
    if (columna[i]) p += texto_en(e, *columna[i], p);
  }
  *p++ = e.sep;
  e.usados = static_cast<std::size_t>(p - e.buf);
}

static void sin_estado(Escritor& e, const char* mensaje_cp437) {
  for (int i = 0; i <= COLUMNAS_ESTADO; ++i) poner(e, e.sep);
  poner_cp437(e, mensaje_cp437);
}

// Whether the record's fields can be copied as they stand in texto.
static bool tal_cual(const Escritor& e, const Registro& r, const Origen& o) {
  return r.llano && !r.fallo && o.sep == e.sep && (!r.alto || es_utf8(r.texto, r.usados));
}

static bool buscar(Escritor& e, const Registro& r, const Origen& o);

bool responder(Escritor& e, const Registro& r, const Origen& o) {
  bool copiar = tal_cual(e, r, o);
  if (copiar) {
    // The fields as they came, already CSV; the missing ones empty.
    std::size_t fin = r.campos >= CAMPOS ? r.inicio[CAMPOS - 1] + r.largo[CAMPOS - 1] : r.usados;
    poner(e, r.texto, fin);
    for (int i = r.campos; i < CAMPOS; ++i) poner(e, e.sep);
  } else {
    for (int i = 0; i < CAMPOS; ++i) {
      if (i) poner(e, e.sep);
      poner_campo(e, campo(r, i), largo(r, i));
    }
  }
  bool buena = buscar(e, r, o);
  // The row's further columns, after the message.
  if (r.campos > CAMPOS) {
    if (copiar) {
      poner(e, e.sep);
      poner(e, r.texto + r.inicio[CAMPOS], r.usados - r.inicio[CAMPOS]);
    } else {
      for (int i = CAMPOS; i < r.campos; ++i) {
        poner(e, e.sep);
        poner_campo(e, campo(r, i), largo(r, i));
      }
    }
  }
  poner(e, '\n');
  return buena;
}

// The message columns and the state, or the bad row's message.
static bool buscar(Escritor& e, const Registro& r, const Origen& o) {
  Campo f[CAMPOS];
  for (int i = 0; i < CAMPOS; ++i) f[i] = {campo(r, i), largo(r, i)};
  if (r.fallo) return mala(e, r, o, r.fallo);
  if (r.campos < CAMPOS) {
    char que[64];
    std::snprintf(que, sizeof que, "faltan campos: %d en vez de 4", r.campos);
    return mala(e, r, o, que, nullptr, DIALECTO);
  }
  Campo programa = sin_blancos(f[0]);
  Campo presion = f[1], prop = f[2], valor = f[3];
  bool vaptab = es_sin_caso(programa, "vaptab");
  if (programa.n == 0) return mala(e, r, o, "falta el programa");
  if (!vaptab && !es_sin_caso(programa, "liqvap"))
    return mala(e, r, o, "programa desconocido", &f[0], PROGRAMAS);
  if (sin_blancos(prop).n == 0) return mala(e, r, o, "falta la propiedad");
  int col = vaptab ? propiedad(prop, vaptab::CATALOGO) : propiedad(prop, liqvap::CATALOGO);
  if (col < 0)
    return mala(e, r, o, "propiedad desconocida", &prop,
                vaptab ? DE_VAPTAB : DE_LIQVAP);
  float p = 0;
  if (vaptab) {
    if (sin_blancos(presion).n == 0) return mala(e, r, o, "falta la presión");
    if (!numero(presion, o.sep, p))
      return mala(e, r, o, "presión no numérica", &presion, DECIMALES);
  } else if (sin_blancos(presion).n != 0) {
    return mala(e, r, o, "liqvap no lleva presión:", &presion);
  }
  float val = 0;
  if (sin_blancos(valor).n == 0) return mala(e, r, o, "falta el valor");
  if (!numero(valor, o.sep, val)) return mala(e, r, o, "valor no numérico", &valor, DECIMALES);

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
