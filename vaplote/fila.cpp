#include "fila.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "campos.h"
#include "cp437.h"
#include "escribir_real.h"
#include "liqvap.h"
#include "malas.h"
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
  const bool coma = e.decimal == ',';
  for (std::size_t i = 0; i < n; ++i) {
    comillas |= u[i] == e.sep || u[i] == '"' || u[i] == '\n' || u[i] == '\r' ||
                (coma && (u[i] == ',' || u[i] == ';' || u[i] == '\t'));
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

enum { TEXTO_NUMERO_MAX = TEXTO_REAL_MAX + 2 };

// The number's text in place at p (room for TEXTO_NUMERO_MAX bytes), with
// the decimal mark given; a decimal comma in quotes, "2567,399902", so
// that no import dialog takes the comma for a separator (the output rule
// writes at most one point, and none in an exponent: "2,209e+07").
static inline std::size_t texto_en(char decimal, float x, char* p) {
  if (decimal == '.') return texto_real(x, p);
  std::size_t n = texto_real(x, p + 1);
  for (std::size_t i = 1; i <= n; ++i)
    if (p[i] == '.') {
      p[0] = '"';
      p[i] = ',';
      p[n + 1] = '"';
      return n + 2;
    }
  std::memmove(p, p + 1, n);
  return n;
}

void poner_real(Escritor& e, float x) {
  reservar(e, TEXTO_NUMERO_MAX);
  e.usados += texto_en(e.decimal, x, e.buf + e.usados);
}

// The programs' texts are code page 437; the CSV is UTF-8.
static void poner_cp437(Escritor& e, const char* s) {
  for (; *s; ++s) {
    const char* u = cp437_en_utf8(static_cast<unsigned char>(*s));
    if (u) poner(e, u, 2);
    else poner(e, *s);
  }
}

void poner_titulo(Escritor& e, const Propiedad& p) {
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

// ---------------------------------------------------------- the bad rows

static bool mala(Escritor& e, const Registro& r, const Origen& o, const char* que,
                 const Campo* cual = nullptr, Pista pista = NINGUNA) {
  Mensaje m;
  mensaje_de_fila(m, r, o, que, cual, pista);
  notar(e, m.t, m.n);
  for (int i = 0; i <= COLUMNAS_ESTADO; ++i) poner(e, e.sep);
  poner_campo(e, m.t, m.n);
  return false;
}

// ---------------------------------------------------------------- a row

// The state's columns, then the separator before the empty message,
// written in place. The separator is read once: the bytes written through
// p could be e's own, so the compiler would read it again for each column.
static void poner_estado(Escritor& e, const float* columna[COLUMNAS_ESTADO]) {
  reservar(e, COLUMNAS_ESTADO * (TEXTO_NUMERO_MAX + 1) + 1);
  const char sep = e.sep, decimal = e.decimal;
  char* p = e.buf + e.usados;
  for (int i = 0; i < COLUMNAS_ESTADO; ++i) {
    *p++ = sep;
    if (columna[i]) p += texto_en(decimal, *columna[i], p);
  }
  *p++ = sep;
  e.usados = static_cast<std::size_t>(p - e.buf);
}

static void sin_estado(Escritor& e, const char* mensaje_cp437) {
  for (int i = 0; i <= COLUMNAS_ESTADO; ++i) poner(e, e.sep);
  poner_cp437(e, mensaje_cp437);
}

// Whether texto holds a separator of another dialect, which a decimal
// comma output quotes.
static bool otro_separador(const Registro& r, char sep) {
  for (char b : {',', ';', '\t'})
    if (b != sep && std::memchr(r.texto, b, r.usados)) return true;
  return false;
}

// Whether the record's fields can be copied as they stand in texto.
static bool tal_cual(const Escritor& e, const Registro& r, const Origen& o) {
  return r.llano && !r.fallo && o.sep == e.sep && (!r.alto || es_utf8(r.texto, r.usados)) &&
         (e.decimal == '.' || !otro_separador(r, e.sep));
}

static bool buscar(Escritor& e, const Registro& r, Origen& o);

bool responder(Escritor& e, const Registro& r, Origen& o) {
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
// The hint for a number field that gave no number.
static Pista pista_de(Numero k) {
  return k == MILLARES ? PISTA_MILLARES : k == AMBIGUO ? PISTA_AMBIGUO : DECIMALES;
}

static bool buscar(Escritor& e, const Registro& r, Origen& o) {
  Campo f[CAMPOS];
  for (int i = 0; i < CAMPOS; ++i) f[i] = campo_de(r, i);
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
    Numero k = numero(presion, o, p);
    if (k != LEIDO_BIEN)
      return mala(e, r, o, k == AMBIGUO ? "presión ambigua" : "presión no numérica", &presion,
                  pista_de(k));
  } else if (sin_blancos(presion).n != 0) {
    return mala(e, r, o, "liqvap no lleva presión:", &presion);
  }
  float val = 0;
  if (sin_blancos(valor).n == 0) return mala(e, r, o, "falta el valor");
  Numero k = numero(valor, o, val);
  if (k != LEIDO_BIEN)
    return mala(e, r, o, k == AMBIGUO ? "valor ambiguo" : "valor no numérico", &valor,
                pista_de(k));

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
