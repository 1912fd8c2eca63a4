#include "fila.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "campos.h"
#include "malas.h"
#include "utf8.h"
#include "vapor.h"

// The property columns of the output: vaptab's state (T, P and v to s),
// then those of liqvap's whose key vaptab's has not (vf to sg), so that
// one header serves both in one file. Both from the library's keys, once.
enum { COLUMNAS_ESTADO = VAPOR_VAPTAB_N + VAPOR_LIQVAP_N - 2 };

struct Columnas {
  int de_liqvap[VAPOR_LIQVAP_N];  // the output's state column of each of liqvap's
  const char* clave[COLUMNAS_ESTADO];
  const char* unidad[COLUMNAS_ESTADO];
};

static const Columnas& columnas() {
  static Columnas c;
  static bool hechas = false;
  if (hechas) return c;
  int total = VAPOR_VAPTAB_N;
  for (int i = 0; i < VAPOR_VAPTAB_N; ++i) {
    c.clave[i] = vapor_clave(VAPOR_VAPTAB, i);
    c.unidad[i] = vapor_unidad(VAPOR_VAPTAB, i);
  }
  for (int i = 0; i < VAPOR_LIQVAP_N; ++i) {
    const char* k = vapor_clave(VAPOR_LIQVAP, i);
    int j = vapor_indice(VAPOR_VAPTAB, k);
    if (j < 0 && total < COLUMNAS_ESTADO) {
      j = total++;
      c.clave[j] = k;
      c.unidad[j] = vapor_unidad(VAPOR_LIQVAP, i);
    }
    c.de_liqvap[i] = j;
  }
  hechas = true;
  return c;
}

// vaptab's pressure, the input's second field: the second of its state.
enum { PRESION = 1 };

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

enum { TEXTO_NUMERO_MAX = VAPOR_TEXTO_MAX + 2 };

// The number's text in place at p, with the decimal mark given; a
// decimal comma in quotes, "2567,399902", so that no import dialog takes
// the comma for a separator (the output rule writes at most one point,
// and none in an exponent: "2,209e+07"). Written there by the library,
// not copied from a slot: p has room for TEXTO_NUMERO_MAX bytes, which
// the text and its NUL fit.
static inline std::size_t numero_en(char decimal, float x, char* p) {
  if (decimal != ',') return vapor_texto(x, p);
  std::size_t n = vapor_texto(x, p + 1);
  char* punto = static_cast<char*>(std::memchr(p + 1, '.', n));
  if (!punto) {
    std::memmove(p, p + 1, n);
    return n;
  }
  *punto = ',';
  p[0] = '"';
  p[n + 1] = '"';
  return n + 2;
}

void poner_real(Escritor& e, float x) {
  reservar(e, TEXTO_NUMERO_MAX);
  e.usados += numero_en(e.decimal, x, e.buf + e.usados);
}

void poner_titulo(Escritor& e, const char* clave, const char* unidad) {
  poner(e, e.sep);
  poner(e, clave);
  poner(e, " [");
  poner(e, unidad);
  poner(e, "]");
}

void escribir_cabecera(Escritor& e, const Registro* primero) {
  const Columnas& c = columnas();
  const char s[] = {e.sep, '\0'};
  for (const char* t :
       {"programa", s, "presion [", c.unidad[PRESION], "]", s, "propiedad", s, "valor"})
    poner(e, t);
  for (int i = 0; i < COLUMNAS_ESTADO; ++i) poner_titulo(e, c.clave[i], c.unidad[i]);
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
// written in place by the programs' output rule (null: an empty column).
// The separator is read once: the bytes written through p could be e's
// own, so the compiler would read it again for each column.
static void poner_estado(Escritor& e, const float* const x[COLUMNAS_ESTADO]) {
  reservar(e, COLUMNAS_ESTADO * (TEXTO_NUMERO_MAX + 1) + 1);
  const char sep = e.sep, decimal = e.decimal;
  char* p = e.buf + e.usados;
  for (int i = 0; i < COLUMNAS_ESTADO; ++i) {
    *p++ = sep;
    if (x[i]) p += numero_en(decimal, *x[i], p);
  }
  *p++ = sep;
  e.usados = static_cast<std::size_t>(p - e.buf);
}

// The program's words for a lookup that found no state.
static void sin_estado(Escritor& e, int codigo) {
  for (int i = 0; i <= COLUMNAS_ESTADO; ++i) poner(e, e.sep);
  poner(e, vapor_mensaje(codigo));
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

// The row's four fields, as they came when they can be.
static void poner_campos(Escritor& e, const Registro& r, bool copiar) {
  if (copiar) {
    // The fields as they came, already CSV; the missing ones empty.
    std::size_t fin = r.campos >= CAMPOS ? r.inicio[CAMPOS - 1] + r.largo[CAMPOS - 1]
                                         : r.usados;
    poner(e, r.texto, fin);
    for (int i = r.campos; i < CAMPOS; ++i) poner(e, e.sep);
  } else {
    for (int i = 0; i < CAMPOS; ++i) {
      if (i) poner(e, e.sep);
      poner_campo(e, campo(r, i), largo(r, i));
    }
  }
}

// The row's further columns, after the message, and its end.
static void poner_resto(Escritor& e, const Registro& r, bool copiar) {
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
}

bool responder(Escritor& e, const Registro& r, Origen& o) {
  bool copiar = tal_cual(e, r, o);
  poner_campos(e, r, copiar);
  bool buena = buscar(e, r, o);
  poner_resto(e, r, copiar);
  return buena;
}

// The message columns and the state, or the bad row's message.
// The hint for a number field that gave no number.
static Pista pista_de(Numero k) {
  return k == MILLARES ? PISTA_MILLARES : k == AMBIGUO ? PISTA_AMBIGUO : DECIMALES;
}

static bool presion_mala(Escritor& e, const Registro& r, const Origen& o,
                         const Campo& presion, Numero k) {
  return mala(e, r, o, k == AMBIGUO ? "presión ambigua" : "presión no numérica", &presion,
              pista_de(k));
}

static bool valor_malo(Escritor& e, const Registro& r, const Origen& o, const Campo& valor,
                       Numero k) {
  return mala(e, r, o, k == AMBIGUO ? "valor ambiguo" : "valor no numérico", &valor,
              pista_de(k));
}

// A lookup's answer: the state's texts in the output's columns, the
// program's words, or the bad row's message for a number not read.
static bool contestar(Escritor& e, const Registro& r, Origen& o, bool vaptab, int codigo,
                      const float* estado, int ilegible) {
  if (codigo == VAPOR_NO_NUMERO) {
    // With the mark decided a field reads by the library's rule exactly
    // when leer_numero() reads it, so a field it does not read is told apart
    // by leer_numero() as before.
    float x;
    Campo presion = campo_de(r, 1), valor = campo_de(r, 3);
    if (ilegible == 1) return presion_mala(e, r, o, presion, leer_numero(presion, o, x));
    return valor_malo(e, r, o, valor, leer_numero(valor, o, x));
  }
  const float* c[COLUMNAS_ESTADO] = {};
  if (vaptab) {
    for (int i = 0; codigo == VAPOR_ESTADO && i < VAPOR_VAPTAB_N; ++i) c[i] = &estado[i];
  } else {
    const Columnas& col = columnas();
    for (int i = 0; codigo == VAPOR_ESTADO && i < VAPOR_LIQVAP_N; ++i)
      c[col.de_liqvap[i]] = &estado[i];
  }
  if (codigo == VAPOR_ESTADO) poner_estado(e, c);
  else sin_estado(e, codigo);
  return true;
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
  int menu = buscada(prop, vaptab);
  if (menu == 0)
    return mala(e, r, o, "propiedad desconocida", &prop, vaptab ? DE_VAPTAB : DE_LIQVAP);
  if (vaptab) {
    if (sin_blancos(presion).n == 0) return mala(e, r, o, "falta la presión");
  } else if (sin_blancos(presion).n != 0) {
    return mala(e, r, o, "liqvap no lleva presión:", &presion);
  }
  float estado[VAPOR_LIQVAP_N];
  int cual = vaptab ? VAPOR_VAPTAB : VAPOR_LIQVAP, codigo;
  if (o.decimal && sin_blancos(valor).n != 0) {
    // The file's mark decided and both fields there: the readings and
    // the lookup in one call, one floating-point guard a row.
    int ilegible;
    codigo = vapor_consulta(cual, presion.p, presion.n, menu, valor.p, valor.n, o.decimal,
                            estado, nullptr, &ilegible);
    return contestar(e, r, o, vaptab, codigo, estado, ilegible);
  }
  // The first numbers of a file, which decide its mark, or a row with
  // no value: field by field, in the order of the messages.
  float p = 0, val = 0;
  if (vaptab) {
    Numero k = leer_numero(presion, o, p);
    if (k != LEIDO_BIEN) return presion_mala(e, r, o, presion, k);
  }
  if (sin_blancos(valor).n == 0) return mala(e, r, o, "falta el valor");
  Numero k = leer_numero(valor, o, val);
  if (k != LEIDO_BIEN) return valor_malo(e, r, o, valor, k);
  codigo = vaptab ? vapor_vaptab(p, menu, val, estado) : vapor_liqvap(menu, val, estado);
  return contestar(e, r, o, vaptab, codigo, estado, 0);
}

// ------------------------------------------------------------- a batch

// Whether the row's lookup can wait in a batch: every check of buscar()
// passed, the file's mark decided and the value there, so that the
// library's call is all that is left. The same tests as buscar's, which
// answers every row that this does not let wait.
static bool puede_esperar(const Registro& r, const Origen& o, vapor_consulta_fila& q) {
  if (r.fallo || r.campos < CAMPOS || !o.decimal) return false;
  Campo programa = sin_blancos(campo_de(r, 0));
  bool vaptab = es_sin_caso(programa, "vaptab");
  if (!vaptab && !es_sin_caso(programa, "liqvap")) return false;
  Campo prop = campo_de(r, 2), presion = campo_de(r, 1), valor = campo_de(r, 3);
  if (sin_blancos(prop).n == 0) return false;
  int menu = buscada(prop, vaptab);
  if (menu == 0) return false;
  if ((sin_blancos(presion).n == 0) == vaptab) return false;
  if (sin_blancos(valor).n == 0) return false;
  q = {vaptab ? VAPOR_VAPTAB : VAPOR_LIQVAP, menu, presion.p, presion.n, valor.p, valor.n};
  return true;
}

void lote_iniciar(Lote& l) {
  l.n = 0;
  for (Registro& r : l.filas) registro_iniciar(r);
}

void lote_liberar(Lote& l) {
  for (Registro& r : l.filas) registro_liberar(r);
  l.n = 0;
}

bool vaciar(Escritor& e, Lote& l, Origen& o) {
  if (l.n == 0) return true;
  std::size_t n = static_cast<std::size_t>(l.n);
  // The texts are written straight into the output, not into slots.
  vapor_consultas(n, l.consultas, o.decimal, &l.estados[0][0], nullptr, l.codigos,
                  l.ilegibles);
  bool buenas = true;
  for (int j = 0; j < l.n; ++j) {
    const Registro& r = l.filas[j];
    bool copiar = tal_cual(e, r, o);
    poner_campos(e, r, copiar);
    buenas &= contestar(e, r, o, l.consultas[j].programa == VAPOR_VAPTAB, l.codigos[j],
                        l.estados[j], l.ilegibles[j]);
    poner_resto(e, r, copiar);
  }
  l.n = 0;
  return buenas;
}

bool responder(Escritor& e, Lote& l, Origen& o) {
  if (puede_esperar(l.filas[l.n], o, l.consultas[l.n]))
    return ++l.n < LOTE || vaciar(e, l, o);
  // Answered now, after the held rows: its record is the slot after
  // theirs, which vaciar leaves as it is and the next row is read into
  // only after this answer is written.
  const Registro& r = l.filas[l.n];
  bool buenas = vaciar(e, l, o);
  buenas &= responder(e, r, o);
  return buenas;
}
