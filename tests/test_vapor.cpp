// The C API's edge: every bad argument answered by its status and nothing
// written; the words of each status; the reading rule on whole texts; the
// property names; the built-in tables.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>
#include <limits>
#include <string>

#include "liqvap.h"
#include "vapor.h"
#include "vaptab.h"

namespace {

const float NaN = std::numeric_limits<float>::quiet_NaN();
// Both kinds of NaN go in, so a finiteness check that caught just one of them would show up.
const float NaNs = std::numeric_limits<float>::signaling_NaN();
const float INF = std::numeric_limits<float>::infinity();

// A state array filled with a mark, to see that nothing was written.
struct Marcado {
  // Sized for the wider program. VAPTAB fills fewer places, so the same array serves both and its
  // tail can show a write past the end.
  float e[VAPOR_LIQVAP_N];
  char t[VAPOR_LIQVAP_N][32];
  Marcado() {
    // The mark is a whole number that a float holds exactly, so == can find it again; a NaN mark
    // would never compare equal to itself.
    for (float& x : e) x = -12345.f;
    std::memset(t, 'x', sizeof t);
  }
  // True while each float and each byte still holds its mark. The tests compare it with r !=
  // VAPOR_ESTADO, so it works both ways: a failure must write nothing and a success must write
  // something.
  bool intacto() const {
    for (float x : e)
      if (x != -12345.f) return false;
    // sizeof t counts the bytes of all the texts together, so the array is walked flat, including
    // the bytes after each text's end.
    for (std::size_t i = 0; i < sizeof t; ++i)
      if (reinterpret_cast<const char*>(t)[i] != 'x') return false;
    return true;
  }
};

struct CasoVaptab {
  float presion;
  int buscada;
  float valor;
  int codigo;
};

TEST(Vapor, ArgumentosDeVaptab) {
  // The limits are probed one float away. Near 6000 floats lie about 0.0005 apart, so 5999.999f
  // stays below it; near 32000000 they lie 2 apart, so 32000002 is the very next one. The last two
  // rows show that both limits themselves are accepted. 65537 is 0x10001, whose low 16 bits are 1.
  const CasoVaptab casos[] = {
      {20000, 0, 200, VAPOR_PROPIEDAD_INVALIDA},
      {20000, 6, 200, VAPOR_PROPIEDAD_INVALIDA},
      {20000, -1, 200, VAPOR_PROPIEDAD_INVALIDA},
      {20000, INT_MIN, 200, VAPOR_PROPIEDAD_INVALIDA},
      {20000, INT_MAX, 200, VAPOR_PROPIEDAD_INVALIDA},
      {20000, 65537, 200, VAPOR_PROPIEDAD_INVALIDA},  // 1 to a 16-bit reader, not to the API
      {NaN, 1, 200, VAPOR_NO_FINITO},
      {NaNs, 1, 200, VAPOR_NO_FINITO},
      {-NaN, 1, 200, VAPOR_NO_FINITO},
      {INF, 1, 200, VAPOR_NO_FINITO},
      {-INF, 1, 200, VAPOR_NO_FINITO},
      {20000, 1, NaN, VAPOR_NO_FINITO},
      {20000, 4, NaNs, VAPOR_NO_FINITO},
      {20000, 1, INF, VAPOR_NO_FINITO},
      {20000, 1, -INF, VAPOR_NO_FINITO},
      {1e30f, 1, NaN, VAPOR_NO_FINITO},  // a bad argument before any lookup
      {5999.999f, 1, 200, VAPOR_PRESION_FUERA_DE_RANGO},
      {32000002, 1, 200, VAPOR_PRESION_FUERA_DE_RANGO},
      {-20000, 1, 200, VAPOR_PRESION_FUERA_DE_RANGO},
      {0, 1, 200, VAPOR_PRESION_FUERA_DE_RANGO},
      {20000, 1, 1e30f, VAPOR_VALOR_FUERA_DE_TABLA},
      {20000, 1, 59, VAPOR_VALOR_FUERA_DE_TABLA},
      {6000, 1, 100, VAPOR_ESTADO},
      {32000000, 5, 6, VAPOR_ESTADO},
  };
  for (const CasoVaptab& c : casos) {
    std::string caso = std::to_string(c.presion) + " " + std::to_string(c.buscada) + " " +
                       std::to_string(c.valor);
    Marcado m;
    int r = vapor_vaptab_textos(c.presion, c.buscada, c.valor, m.e, m.t);
    EXPECT_EQ(r, c.codigo) << caso;
    EXPECT_EQ(m.intacto(), r != VAPOR_ESTADO) << caso;
    // A second marked array, since the first may already hold the state written by the _textos
    // call.
    Marcado n;
    EXPECT_EQ(vapor_vaptab(c.presion, c.buscada, c.valor, n.e), c.codigo) << caso;
    // One lookup alone in a batch: the same status, NaN for no state.
    int codigo = -1;
    // The batch returns how many states it found, here 1 or 0. Its codigo starts at -1, which is
    // no status, so a batch that forgot to write it would fail the next check.
    EXPECT_EQ(vapor_vaptab_lote(1, &c.presion, &c.buscada, &c.valor, n.e, &codigo),
              std::size_t(c.codigo == VAPOR_ESTADO));
    EXPECT_EQ(codigo, c.codigo) << caso;
    // Here the batch differs from the single call: a failed lookup gets NaN in its place, where
    // the single call leaves the array as it was.
    EXPECT_EQ(std::isnan(n.e[0]), c.codigo != VAPOR_ESTADO) << caso;
  }
}

struct CasoLiqvap {
  int buscada;
  float valor;
  int codigo;
};

TEST(Vapor, ArgumentosDeLiqvap) {
  // Menu numbers run from 1 to 11, so 0 and 12 are the nearest bad ones. The row with 12 and NaN
  // is wrong in two ways and fixes the order: the property is judged before the value.
  const CasoLiqvap casos[] = {
      {0, 100, VAPOR_PROPIEDAD_INVALIDA},
      {12, 100, VAPOR_PROPIEDAD_INVALIDA},
      {-5, 100, VAPOR_PROPIEDAD_INVALIDA},
      {INT_MAX, 100, VAPOR_PROPIEDAD_INVALIDA},
      {1, NaN, VAPOR_NO_FINITO},
      {1, NaNs, VAPOR_NO_FINITO},
      {2, INF, VAPOR_NO_FINITO},
      {2, -INF, VAPOR_NO_FINITO},
      {12, NaN, VAPOR_PROPIEDAD_INVALIDA},
      {1, -1, VAPOR_VALOR_FUERA_DE_RANGO},
      {1, 375, VAPOR_VALOR_FUERA_DE_RANGO},
      {1, 100, VAPOR_ESTADO},
      {6, 2300, VAPOR_ESTADO},
      {9, 2400, VAPOR_ESTADO},
      {6, 2500, VAPOR_VALOR_FUERA_DE_RANGO},  // ug's rising half is not searched
  };
  for (const CasoLiqvap& c : casos) {
    std::string caso = std::to_string(c.buscada) + " " + std::to_string(c.valor);
    Marcado m;
    int r = vapor_liqvap_textos(c.buscada, c.valor, m.e, m.t);
    EXPECT_EQ(r, c.codigo) << caso;
    // This must come before the batch call below, which is handed the same m.e to write in.
    EXPECT_EQ(m.intacto(), r != VAPOR_ESTADO) << caso;
    int codigo = -1;
    EXPECT_EQ(vapor_liqvap_lote(1, &c.buscada, &c.valor, m.e, &codigo),
              std::size_t(c.codigo == VAPOR_ESTADO));
    EXPECT_EQ(codigo, c.codigo) << caso;
  }
}

TEST(Vapor, PunterosNulos) {
  float e[VAPOR_LIQVAP_N];
  char t[32];
  // -7 is a mark that no status uses; it is checked once, after all the refused batches, to show
  // that none of them touched codigo.
  int b = 1, codigo = -7;
  float p = 20000, v = 200;
  EXPECT_EQ(vapor_vaptab(20000, 1, 200, nullptr), VAPOR_NULO);
  // With a bad property and two NaN as well, the null array is still what gets reported, so it is
  // checked before the other arguments.
  EXPECT_EQ(vapor_vaptab(NaN, 9, NaN, nullptr), VAPOR_NULO);
  EXPECT_EQ(vapor_liqvap(1, 100, nullptr), VAPOR_NULO);
  EXPECT_EQ(vapor_vaptab_textos(20000, 1, 200, nullptr, nullptr), VAPOR_NULO);
  EXPECT_EQ(vapor_liqvap_textos(1, 100, nullptr, nullptr), VAPOR_NULO);
  // Texts are optional in the _textos calls.
  EXPECT_EQ(vapor_vaptab_textos(20000, 1, 200, e, nullptr), VAPOR_ESTADO);
  EXPECT_EQ(vapor_texto(1, nullptr), 0u);
  EXPECT_EQ(vapor_leer(nullptr, 3, '.', &v), VAPOR_NULO);
  EXPECT_EQ(vapor_leer("200", 3, '.', nullptr), VAPOR_NULO);
  // The two lookups say "none" differently: menu numbers start at 1, so 0 is free for it, while
  // indices start at 0 and need -1.
  EXPECT_EQ(vapor_buscada(VAPOR_VAPTAB, nullptr, 1), 0);
  EXPECT_EQ(vapor_indice(VAPOR_VAPTAB, nullptr), -1);
  EXPECT_EQ(vapor_tabla(VAPOR_VAPTAB, 0, nullptr), VAPOR_NULO);
  // A batch with any array null writes nothing.
  EXPECT_EQ(vapor_vaptab_lote(1, nullptr, &b, &v, e, &codigo), 0u);
  EXPECT_EQ(vapor_vaptab_lote(1, &p, nullptr, &v, e, &codigo), 0u);
  EXPECT_EQ(vapor_vaptab_lote(1, &p, &b, nullptr, e, &codigo), 0u);
  EXPECT_EQ(vapor_vaptab_lote(1, &p, &b, &v, nullptr, &codigo), 0u);
  EXPECT_EQ(vapor_vaptab_lote(1, &p, &b, &v, e, nullptr), 0u);
  EXPECT_EQ(vapor_liqvap_lote(1, nullptr, &v, e, &codigo), 0u);
  EXPECT_EQ(vapor_liqvap_lote(1, &b, &v, nullptr, &codigo), 0u);
  EXPECT_EQ(codigo, -7);
  // An empty batch may pass null everywhere; the answer 0 is also the true count of states.
  EXPECT_EQ(vapor_vaptab_lote(0, nullptr, nullptr, nullptr, nullptr, nullptr), 0u);
  (void)t;
}

TEST(Vapor, Mensajes) {
  EXPECT_STREQ(vapor_mensaje(VAPOR_PRESION_FUERA_DE_RANGO), "PRESION FUERA DE RANGO");
  EXPECT_STREQ(vapor_mensaje(VAPOR_VALOR_FUERA_DE_TABLA),
               "EL VALOR NO ESTA AL MENOS EN UNA TABLA");
  EXPECT_STREQ(vapor_mensaje(VAPOR_VALOR_FUERA_DE_RANGO), "\xC2\xA1VALOR FUERA DE RANGO!");
  // The loop takes the statuses as consecutive from VAPOR_ESTADO to VAPOR_FALLO, and the inner one
  // compares each message with all earlier ones, so no two may share their words. A status added
  // after VAPOR_FALLO is not covered until the bound moves.
  for (int c = VAPOR_ESTADO; c <= VAPOR_FALLO; ++c) {
    ASSERT_NE(vapor_mensaje(c), nullptr);
    EXPECT_STRNE(vapor_mensaje(c), "código desconocido") << c;
    for (int d = VAPOR_ESTADO; d < c; ++d) EXPECT_STRNE(vapor_mensaje(c), vapor_mensaje(d));
  }
  // 9 must stay unassigned for this to hold; a new status with that number has to change this list
  // too.
  for (int c : {-1, 9, INT_MAX, INT_MIN})
    EXPECT_STREQ(vapor_mensaje(c), "código desconocido");
  // rfind from position 0 can match only at the start, so this is a prefix test: 1.3 with anything
  // after it passes.
  EXPECT_EQ(std::string(vapor_version()).rfind("1.3", 0), 0u) << vapor_version();
}

TEST(Vapor, TextosNoFinitos) {
  char t[32];
  EXPECT_EQ(vapor_texto(NaN, t), 3u);
  EXPECT_STREQ(t, "nan");
  // The sign of a NaN is dropped in the text, while that of an infinity is kept, hence 3
  // characters here and 4 for -inf.
  EXPECT_EQ(vapor_texto(-NaN, t), 3u);
  EXPECT_STREQ(t, "nan");
  EXPECT_EQ(vapor_texto(INF, t), 3u);
  EXPECT_STREQ(t, "inf");
  EXPECT_EQ(vapor_texto(-INF, t), 4u);
  EXPECT_STREQ(t, "-inf");
  EXPECT_EQ(vapor_texto(2879.072266f, t), 11u);
  EXPECT_STREQ(t, "2879.072266");
  // Written out in full this value has 39 digits before the point, more than t holds. The length
  // returned must be that of the text really stored, not of the one that would have been needed.
  std::size_t n = vapor_texto(3.4e38f, t);
  EXPECT_EQ(n, std::strlen(t));
}

struct CasoLeer {
  const char* texto;
  int decimal;
  int codigo;
  float x;
};

TEST(Vapor, LecturaDeUnTextoEntero) {
  // The whole text must be one number, with blanks allowed around it. The mark must be '.' or ','
  // even when the text has none, so "200" with ';' is refused. There is no thousands separator:
  // "20.000" with ',' is not 20000. A number too big for a float is held at FLT_MAX and still
  // counts as read.
  const CasoLeer casos[] = {
      {" 6000 ", '.', VAPOR_ESTADO, 6000},      {"6e3", '.', VAPOR_ESTADO, 6000},
      {"\t200.5\n", '.', VAPOR_ESTADO, 200.5f}, {"200,5", ',', VAPOR_ESTADO, 200.5f},
      {"200", ',', VAPOR_ESTADO, 200},          {"-0.5", '.', VAPOR_ESTADO, -0.5f},
      {"1e39", '.', VAPOR_ESTADO, FLT_MAX},     {"6000 Pa", '.', VAPOR_NO_NUMERO, 0},
      {"1,5", '.', VAPOR_NO_NUMERO, 0},         {"200.5", ',', VAPOR_NO_NUMERO, 0},
      {"20.000", ',', VAPOR_NO_NUMERO, 0},      {"1,2,3", ',', VAPOR_NO_NUMERO, 0},
      {"6e", '.', VAPOR_NO_NUMERO, 0},          {"", '.', VAPOR_NO_NUMERO, 0},
      {"   ", '.', VAPOR_NO_NUMERO, 0},         {"x", '.', VAPOR_NO_NUMERO, 0},
      {"60\x1A", '.', VAPOR_NO_NUMERO, 0},      {"200", ';', VAPOR_NO_NUMERO, 0},
      {"200", 0, VAPOR_NO_NUMERO, 0},
  };
  for (const CasoLeer& c : casos) {
    // No row expects -1, so finding it afterwards shows that a refused text leaves the caller's
    // variable alone.
    float x = -1;
    EXPECT_EQ(vapor_leer(c.texto, std::strlen(c.texto), c.decimal, &x), c.codigo) << c.texto;
    EXPECT_EQ(x, c.codigo == VAPOR_ESTADO ? c.x : -1) << c.texto;
  }
  // The length is the text's: a NUL inside is no end, bytes after it not read.
  float x = -1;
  // The literal is split because an octal escape takes up to three digits: joined, \00 would be a
  // single NUL. Split, the four bytes are '2', '0', NUL, '0'.
  EXPECT_EQ(vapor_leer("20\0"
                       "0",
                       4, '.', &x),
            VAPOR_NO_NUMERO);
  EXPECT_EQ(vapor_leer("2000", 2, '.', &x), VAPOR_ESTADO);
  EXPECT_EQ(x, 20);
  // A text longer than the reader's buffer is handed over as it asks.
  std::string largo(10000, ' ');
  largo += "123.25";
  largo += std::string(10000, ' ');
  EXPECT_EQ(vapor_leer(largo.data(), largo.size(), '.', &x), VAPOR_ESTADO);
  EXPECT_EQ(x, 123.25f);
  // One letter after 10000 blanks must still spoil the text, so the reader has to look through to
  // the end and not stop after the number.
  largo += "x";
  EXPECT_EQ(vapor_leer(largo.data(), largo.size(), '.', &x), VAPOR_NO_NUMERO);
}

TEST(Vapor, Propiedades) {
  // The answer is a menu number, given by key or by number, blanks trimmed and case kept: "T" is 1
  // but "t" is 0. Numbers may be hexadecimal, as "0x2" shows. "P" is 0 for VAPTAB, where the
  // pressure is an input and cannot be the property searched for, but 2 for LIQVAP.
  struct {
    int programa;
    const char* texto;
    int menu;
  } casos[] = {
      {VAPOR_VAPTAB, "T", 1},
      {VAPOR_VAPTAB, " s ", 5},
      {VAPOR_VAPTAB, "4", 4},
      {VAPOR_VAPTAB, "0x2", 2},
      {VAPOR_VAPTAB, "P", 0},
      {VAPOR_VAPTAB, "t", 0},
      {VAPOR_VAPTAB, "6", 0},
      {VAPOR_VAPTAB, "", 0},
      {VAPOR_VAPTAB, "hf", 0},
      {VAPOR_LIQVAP, "hfg", 8},
      {VAPOR_LIQVAP, "P", 2},
      {VAPOR_LIQVAP, "11", 11},
      {VAPOR_LIQVAP, "ug", 6},
      {VAPOR_LIQVAP, "12", 0},
      {VAPOR_LIQVAP, "v", 0},
      {3, "T", 0},
      {0, "1", 0},
  };
  for (const auto& c : casos)
    EXPECT_EQ(vapor_buscada(c.programa, c.texto, std::strlen(c.texto)), c.menu) << c.texto;
  // Keys, units and names from the programs' catalogues, and back.
  for (int i = 0; i < VAPOR_LIQVAP_N; ++i) {
    EXPECT_STREQ(vapor_clave(VAPOR_LIQVAP, i), liqvap::CATALOGO[i].clave);
    EXPECT_STREQ(vapor_unidad(VAPOR_LIQVAP, i), liqvap::CATALOGO[i].unidad);
    EXPECT_STREQ(vapor_nombre(VAPOR_LIQVAP, i), liqvap::CATALOGO[i].nombre);
    EXPECT_EQ(vapor_indice(VAPOR_LIQVAP, liqvap::CATALOGO[i].clave), i);
  }
  EXPECT_STREQ(vapor_clave(VAPOR_VAPTAB, 1), "P");
  // The degree sign is two UTF-8 bytes. The literal is split before C because C is a hexadecimal
  // digit and would be taken into the escape.
  EXPECT_STREQ(vapor_unidad(VAPOR_VAPTAB, 0),
               "\xC2\xB0"
               "C");
  // An index is a place in the state, not a menu number. In VAPTAB, P sits at index 1 though it
  // has no menu number, and T is index 0 but menu 1.
  EXPECT_EQ(vapor_indice(VAPOR_VAPTAB, "s"), 5);
  EXPECT_EQ(vapor_indice(VAPOR_VAPTAB, "hfg"), -1);
  EXPECT_EQ(vapor_clave(VAPOR_VAPTAB, 6), nullptr);
  EXPECT_EQ(vapor_clave(VAPOR_VAPTAB, -1), nullptr);
  EXPECT_EQ(vapor_unidad(VAPOR_LIQVAP, 11), nullptr);
  EXPECT_EQ(vapor_nombre(0, 0), nullptr);
  EXPECT_EQ(vapor_indice(7, "T"), -1);
}

TEST(Vapor, Tablas) {
  float e[VAPOR_LIQVAP_N];
  for (int f = 0; f < VAPOR_VAPTAB_FILAS; ++f) {
    ASSERT_EQ(vapor_tabla(VAPOR_VAPTAB, f, e), VAPOR_ESTADO);
    // VAPTAB rows are numbered pressure by pressure: f = FILAS + 2 is b = 1, r = 2. Each pressure
    // owns five columns of data, here 5 to 9, and the pressure itself comes from etiq, which is
    // why e[1] is checked apart.
    int b = f / vaptab::FILAS, r = f % vaptab::FILAS;
    EXPECT_EQ(e[1], vaptab::etiq[b]);
    EXPECT_EQ(e[0], vaptab::data[r][5 * b]);
    EXPECT_EQ(e[5], vaptab::data[r][5 * b + 4]);
  }
  for (int f = 0; f < VAPOR_LIQVAP_FILAS; ++f) {
    ASSERT_EQ(vapor_tabla(VAPOR_LIQVAP, f, e), VAPOR_ESTADO);
    // Compared as bytes, so the row must come out bit for bit, with no rounding on the way.
    EXPECT_EQ(std::memcmp(e, liqvap::data[f], sizeof liqvap::data[f]), 0);
  }
  // Rows count from 0, so the number of rows is the first bad index. The braces keep each element
  // an int, as the list needs a single type.
  for (int f : {-1, int{VAPOR_VAPTAB_FILAS}, INT_MAX})
    EXPECT_EQ(vapor_tabla(VAPOR_VAPTAB, f, e), VAPOR_PROPIEDAD_INVALIDA);
  EXPECT_EQ(vapor_tabla(VAPOR_LIQVAP, VAPOR_LIQVAP_FILAS, e), VAPOR_PROPIEDAD_INVALIDA);
  EXPECT_EQ(vapor_tabla(0, 0, e), VAPOR_PROPIEDAD_INVALIDA);
}

// A row in one call: the same status, state and texts as the readings and
// the lookup made one by one, the text not read named, and nothing
// written without a state.
struct CasoConsulta {
  int programa;
  // May be null for LIQVAP, which takes no pressure.
  const char* presion;
  int buscada;
  const char* valor;
  char decimal;
  int codigo;
  // Which text could not be read: 1 the pressure, 2 the value, 0 neither. It stays 0 when the
  // failure lies elsewhere, as in a value out of range.
  int ilegible;
};

// The rows fix the order of the checks: program and property, then the pressure text, then the
// value text, then the lookup. "1e40" reads as FLT_MAX, so it fails as a pressure out of range and
// not as an unreadable text. Two tests share this table; a row added here runs in both.
const CasoConsulta casos_consulta[] = {
    {VAPOR_VAPTAB, "20000", 1, "200.5", '.', VAPOR_ESTADO, 0},
    {VAPOR_VAPTAB, " 6000 ", 4, " 2600,5", ',', VAPOR_ESTADO, 0},
    {VAPOR_VAPTAB, "1e40", 1, "200", '.', VAPOR_PRESION_FUERA_DE_RANGO, 0},
    {VAPOR_VAPTAB, "20000", 1, "59", '.', VAPOR_VALOR_FUERA_DE_TABLA, 0},
    {VAPOR_VAPTAB, "20000", 1, "200,5", '.', VAPOR_NO_NUMERO, 2},
    {VAPOR_VAPTAB, "20.000", 1, "200,5", ',', VAPOR_NO_NUMERO, 1},
    {VAPOR_VAPTAB, "x", 1, "y", '.', VAPOR_NO_NUMERO, 1},  // the pressure first
    {VAPOR_VAPTAB, "20000", 1, "200", ';', VAPOR_NO_NUMERO, 1},
    {VAPOR_VAPTAB, "x", 6, "y", '.', VAPOR_PROPIEDAD_INVALIDA, 0},  // the menu first
    {VAPOR_LIQVAP, nullptr, 8, "2000", '.', VAPOR_ESTADO, 0},
    {VAPOR_LIQVAP, "no es número", 1, "45,5", ',', VAPOR_ESTADO, 0},  // not read
    {VAPOR_LIQVAP, nullptr, 1, "375", '.', VAPOR_VALOR_FUERA_DE_RANGO, 0},
    {VAPOR_LIQVAP, nullptr, 1, "45.5.", '.', VAPOR_NO_NUMERO, 2},
    {VAPOR_LIQVAP, nullptr, 12, "45", '.', VAPOR_PROPIEDAD_INVALIDA, 0},
    {0, "20000", 1, "200", '.', VAPOR_PROPIEDAD_INVALIDA, 0},
};

TEST(Vapor, ConsultaDeUnaFila) {
  for (const CasoConsulta& c : casos_consulta) {
    std::string caso = std::to_string(c.programa) + " " + (c.presion ? c.presion : "-") +
                       " " + std::to_string(c.buscada) + " " + c.valor + " " + c.decimal;
    // A null pressure is given length 0, since strlen must not be called on null.
    std::size_t np = c.presion ? std::strlen(c.presion) : 0, nv = std::strlen(c.valor);
    Marcado m;
    int ilegible = -1;
    int r = vapor_consulta(c.programa, c.presion, np, c.buscada, c.valor, nv, c.decimal, m.e,
                           m.t, &ilegible);
    EXPECT_EQ(r, c.codigo) << caso;
    EXPECT_EQ(ilegible, c.ilegible) << caso;
    EXPECT_EQ(m.intacto(), r != VAPOR_ESTADO) << caso;
    if (r != VAPOR_ESTADO) continue;
    // From here the same answer is rebuilt in steps: vapor_leer on each text, then the lookup with
    // the numbers read.
    float p = 0, v = 0;
    if (c.programa == VAPOR_VAPTAB) {
      ASSERT_EQ(vapor_leer(c.presion, np, c.decimal, &p), VAPOR_ESTADO) << caso;
    }
    ASSERT_EQ(vapor_leer(c.valor, nv, c.decimal, &v), VAPOR_ESTADO) << caso;
    Marcado uno;
    int n = c.programa == VAPOR_VAPTAB ? VAPOR_VAPTAB_N : VAPOR_LIQVAP_N;
    EXPECT_EQ(c.programa == VAPOR_VAPTAB ? vapor_vaptab_textos(p, c.buscada, v, uno.e, uno.t)
                                         : vapor_liqvap_textos(c.buscada, v, uno.e, uno.t),
              VAPOR_ESTADO)
        << caso;
    EXPECT_EQ(std::memcmp(m.e, uno.e, sizeof m.e[0] * n), 0) << caso;
    for (int i = 0; i < n; ++i) EXPECT_STREQ(m.t[i], uno.t[i]) << caso << " " << i;
    // The places after the program's own properties must keep their mark: a VAPTAB row may not
    // write beyond VAPOR_VAPTAB_N. For LIQVAP the loop has nothing to do.
    for (int i = n; i < VAPOR_LIQVAP_N; ++i) EXPECT_EQ(m.e[i], -12345.f) << caso;
  }
  // Null arrays and texts; the texts optional, as in the _textos calls.
  float e[VAPOR_LIQVAP_N];
  EXPECT_EQ(
      vapor_consulta(VAPOR_VAPTAB, "20000", 5, 1, "200", 3, '.', nullptr, nullptr, nullptr),
      VAPOR_NULO);
  // The same null pressure that LIQVAP accepts is an error for VAPTAB, which needs it.
  EXPECT_EQ(vapor_consulta(VAPOR_VAPTAB, nullptr, 0, 1, "200", 3, '.', e, nullptr, nullptr),
            VAPOR_NULO);
  EXPECT_EQ(vapor_consulta(VAPOR_LIQVAP, nullptr, 0, 1, nullptr, 0, '.', e, nullptr, nullptr),
            VAPOR_NULO);
  EXPECT_EQ(vapor_consulta(VAPOR_LIQVAP, nullptr, 0, 1, "100", 3, '.', e, nullptr, nullptr),
            VAPOR_ESTADO);
}

// Rows in one call: each as vapor_consulta answers it alone, status for
// status, state and texts bit for bit, NaN where no state was found;
// a mixed batch of both programs, so that each row's place is its own.
TEST(Vapor, ConsultasEnUnLote) {
  const std::size_t n = sizeof casos_consulta / sizeof casos_consulta[0];
  std::vector<vapor_consulta_fila> filas;
  for (const CasoConsulta& c : casos_consulta) {
    // The fields are not in the order of vapor_consulta's arguments: buscada comes before the two
    // texts. The row holds only pointers, here to literals that outlive the batch.
    filas.push_back({c.programa, c.buscada, c.presion, c.presion ? std::strlen(c.presion) : 0,
                     c.valor, std::strlen(c.valor)});
  }
  // The batch has one mark, so the whole table twice, once with each.
  for (char decimal : {'.', ','}) {
    // Each row takes VAPOR_LIQVAP_N places whatever its program, so row j starts at j *
    // VAPOR_LIQVAP_N even after shorter VAPTAB rows.
    std::vector<float> estados(n * VAPOR_LIQVAP_N, -12345.f);
    std::vector<char> textos(n * VAPOR_LIQVAP_N * VAPOR_TEXTO_MAX, 'x');
    // The flat buffer seen as row, property, characters, so t[j][i] is the text of property i in
    // row j.
    auto t = reinterpret_cast<char(*)[VAPOR_LIQVAP_N][VAPOR_TEXTO_MAX]>(textos.data());
    std::vector<int> codigos(n, -1), ilegibles(n, -1);
    std::size_t hallados = vapor_consultas(n, filas.data(), decimal, estados.data(), t,
                                           codigos.data(), ilegibles.data());
    std::size_t k = 0;
    for (std::size_t j = 0; j < n; ++j) {
      const vapor_consulta_fila& f = filas[j];
      std::string caso = std::to_string(j) + " " + f.valor + " " + decimal;
      Marcado uno;
      int ilegible = -1;
      int r = vapor_consulta(f.programa, f.presion, f.np, f.buscada, f.valor, f.nv, decimal,
                             uno.e, uno.t, &ilegible);
      EXPECT_EQ(codigos[j], r) << caso;
      EXPECT_EQ(ilegibles[j], ilegible) << caso;
      const float* e = &estados[j * VAPOR_LIQVAP_N];
      if (r != VAPOR_ESTADO) {
        // A row without a state is NaN in its full width, not just in its program's places.
        for (int i = 0; i < VAPOR_LIQVAP_N; ++i) EXPECT_TRUE(std::isnan(e[i])) << caso;
        continue;
      }
      ++k;
      int m = f.programa == VAPOR_VAPTAB ? VAPOR_VAPTAB_N : VAPOR_LIQVAP_N;
      // Only the program's own m places are compared; uno still has its mark in the rest.
      EXPECT_EQ(std::memcmp(e, uno.e, sizeof e[0] * m), 0) << caso;
      for (int i = 0; i < m; ++i) EXPECT_STREQ(t[j][i], uno.t[i]) << caso << " " << i;
    }
    EXPECT_EQ(hallados, k) << decimal;
    // Without this the comparisons above could pass with every row refused and nothing compared.
    EXPECT_GT(k, 0u) << decimal;
  }
  // Null arrays: nothing written; the texts and which was not read optional;
  // a row with a null text it needs is VAPOR_NULO, the others answered.
  float e[2 * VAPOR_LIQVAP_N];
  int codigos[2] = {-1, -1};
  // The first row lacks the pressure VAPTAB needs and the second is complete, so the last call
  // must count 1 and still answer the row after the bad one.
  const vapor_consulta_fila dos[] = {{VAPOR_VAPTAB, 1, nullptr, 0, "200", 3},
                                     {VAPOR_LIQVAP, 1, nullptr, 0, "100", 3}};
  EXPECT_EQ(vapor_consultas(2, nullptr, '.', e, nullptr, codigos, nullptr), 0u);
  EXPECT_EQ(vapor_consultas(2, dos, '.', nullptr, nullptr, codigos, nullptr), 0u);
  EXPECT_EQ(vapor_consultas(2, dos, '.', e, nullptr, nullptr, nullptr), 0u);
  EXPECT_EQ(codigos[0], -1);
  EXPECT_EQ(vapor_consultas(0, dos, '.', e, nullptr, codigos, nullptr), 0u);
  EXPECT_EQ(vapor_consultas(2, dos, '.', e, nullptr, codigos, nullptr), 1u);
  EXPECT_EQ(codigos[0], VAPOR_NULO);
  EXPECT_EQ(codigos[1], VAPOR_ESTADO);
}

}  // namespace
