// The C API against the interactive programs, text for text: random
// lookups of both programs, every property, pressures and values in the
// tables, on their rows and between them, and out of them, each typed in
// one of many spellings. Each lookup is one whole dialogue on the
// in-memory console; the API reads the same typed texts by vapor_leer and
// must give the six (eleven) texts of the result block, or the program's
// own message. The batch calls must give the same states bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "consola_memoria.h"
#include "liqvap.h"
#include "vapor.h"
#include "vaptab.h"

namespace {

// What a dialogue answered: the result block's texts, or a message.
struct Respuesta {
  std::vector<std::string> textos;
  int codigo = -1;
};

// The program's answer, from what it wrote for one lookup (code page 437,
// CR LF: its output to a file).
Respuesta leer_salida(const std::string& s) {
  Respuesta r;
  // Each result line is "\t K= " (blanks to line the numbers up), the
  // number's text, then "_[" and the unit.
  for (std::size_t i = s.find("= "); i != std::string::npos; i = s.find("= ", i + 1)) {
    std::size_t desde = s.find_first_not_of(' ', i + 1);
    std::size_t hasta = s.find("_[", desde);
    if (desde == std::string::npos || hasta == std::string::npos) break;
    std::string t = s.substr(desde, hasta - desde);
    if (t.find_first_of(" \r\n") == std::string::npos) r.textos.push_back(t);
  }
  if (s.find(PRESION_FUERA_DE_RANGO) != std::string::npos)
    r.codigo = VAPOR_PRESION_FUERA_DE_RANGO;
  else if (s.find(VALOR_FUERA_DE_TABLA) != std::string::npos)
    r.codigo = VAPOR_VALOR_FUERA_DE_TABLA;
  else if (s.find(VALOR_FUERA_DE_RANGO) != std::string::npos)
    r.codigo = VAPOR_VALOR_FUERA_DE_RANGO;
  else if (!r.textos.empty()) r.codigo = VAPOR_ESTADO;
  return r;
}

Respuesta dialogo(void (*ciclo)(Consola&), const std::string& entrada) {
  ConsolaMemoria m(entrada);
  ciclo(m.consola);
  salida_entregar(m.consola.salida);
  return leer_salida(m.salida);
}

// A number typed in one of the spellings a user might use.
std::string escrito(float x, std::mt19937& g) {
  char t[64];
  switch (g() % 6) {
    case 0:
      std::snprintf(t, sizeof t, "%.9g", x);
      break;
    case 1:
      std::snprintf(t, sizeof t, "%.*f", int(g() % 8), x);
      break;
    case 2:
      std::snprintf(t, sizeof t, "%e", x);
      break;
    case 3:
      std::snprintf(t, sizeof t, "  %+.7g", x);
      break;
    case 4:
      std::snprintf(t, sizeof t, "%.3E", x);
      break;
    default:
      std::snprintf(t, sizeof t, "%g", x);
      break;
  }
  return t;
}

// A value for a column: a table entry, a point between two, anywhere in
// the column's range and a tenth beyond it at each end, or far out.
float valor(const std::vector<float>& columna, std::mt19937& g) {
  float lo = columna.front(), hi = columna.front();
  for (float c : columna) lo = std::fmin(lo, c), hi = std::fmax(hi, c);
  std::uniform_real_distribution<float> u(0, 1);
  std::size_t i = g() % columna.size(), j = g() % columna.size();
  switch (g() % 5) {
    case 0:
      return columna[i];
    case 1:
      return columna[i] + u(g) * (columna[j] - columna[i]);
    case 2:
      return lo + u(g) * (hi - lo);
    case 3:
      return lo - 0.1f * (hi - lo) + 1.2f * u(g) * (hi - lo);
    default:
      return (g() % 2 ? -1 : 1) * std::pow(10.0f, float(int(g() % 76) - 38));
  }
}

float leer(const std::string& t) {
  float x = NAN;
  EXPECT_EQ(vapor_leer(t.data(), t.size(), '.', &x), VAPOR_ESTADO) << t;
  // The same text with a decimal comma reads to the same bits.
  std::string c = t;
  std::size_t punto = c.find('.');
  if (punto != std::string::npos) c[punto] = ',';
  float y = NAN;
  EXPECT_EQ(vapor_leer(c.data(), c.size(), ',', &y), VAPOR_ESTADO) << c;
  EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << t << " / " << c;
  return x;
}

// Compares one lookup; counts the states found.
void comparar(const Respuesta& programa, int codigo, const char (*textos)[32], int n,
              const std::string& caso, int& estados) {
  ASSERT_EQ(codigo, programa.codigo) << caso;
  if (codigo != VAPOR_ESTADO) return;
  ++estados;
  ASSERT_EQ(int(programa.textos.size()), n) << caso;
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(programa.textos[i], textos[i]) << caso << " line " << i;
}

// The columns of a program's table, from the API's own rows.
std::vector<std::vector<float>> columnas(int programa, int filas, int n) {
  std::vector<std::vector<float>> c(n);
  float e[VAPOR_LIQVAP_N];
  for (int f = 0; f < filas; ++f) {
    EXPECT_EQ(vapor_tabla(programa, f, e), VAPOR_ESTADO);
    for (int i = 0; i < n; ++i) c[i].push_back(e[i]);
  }
  return c;
}

const int CONSULTAS = 20000;

TEST(DiferencialVapor, VaptabComoElPrograma) {
  std::mt19937 g(1);
  auto col = columnas(VAPOR_VAPTAB, VAPOR_VAPTAB_FILAS, VAPOR_VAPTAB_N);
  std::vector<float> ps, vs;
  std::vector<int> bs, codigos;
  std::vector<float> estados;
  int encontrados = 0;
  for (int k = 0; k < CONSULTAS; ++k) {
    int buscada = 1 + k % 5;  // every property in turn
    float p;
    switch (g() % 4) {
      case 0:
        p = col[1][(g() % vaptab::BLOQUES) * vaptab::FILAS];
        break;  // a block's
      case 3:
        p = valor(col[1], g);
        break;
      default:
        p = std::exp(std::uniform_real_distribution<float>(8.5f, 17.4f)(g));
    }
    int k_col = buscada == 1 ? 0 : buscada;  // the state is T P v u h s
    std::string tp = escrito(p, g), tv = escrito(valor(col[k_col], g), g);
    if (g() % 200 == 0) tv = "1e39";  // beyond the float range
    std::string caso = "vaptab " + tp + " " + std::to_string(buscada) + " " + tv;
    Respuesta r = dialogo(vaptab::ciclo,
                          tp + "\n" + std::to_string(buscada) + "\n" + tv + "\nn\n");
    float fp = leer(tp), fv = leer(tv);
    float e[VAPOR_VAPTAB_N];
    char t[VAPOR_VAPTAB_N][32];
    int c = vapor_vaptab_textos(fp, buscada, fv, e, t);
    comparar(r, c, t, VAPOR_VAPTAB_N, caso, encontrados);
    ps.push_back(fp), bs.push_back(buscada), vs.push_back(fv), codigos.push_back(c);
    for (int i = 0; i < VAPOR_VAPTAB_N; ++i)
      estados.push_back(c == VAPOR_ESTADO ? e[i] : NAN);
  }
  // Both answers in good number, so that neither side was compared idle.
  EXPECT_GT(encontrados, CONSULTAS / 4);
  EXPECT_GT(int(ps.size()) - encontrados, CONSULTAS / 10);
  std::printf("vaptab: %d lookups, %d states\n", CONSULTAS, encontrados);

  std::vector<float> lote(estados.size());
  std::vector<int> cl(codigos.size());
  EXPECT_EQ(
      vapor_vaptab_lote(ps.size(), ps.data(), bs.data(), vs.data(), lote.data(), cl.data()),
      std::size_t(encontrados));
  EXPECT_EQ(cl, codigos);
  EXPECT_EQ(std::memcmp(lote.data(), estados.data(), estados.size() * sizeof(float)), 0);
}

TEST(DiferencialVapor, LiqvapComoElPrograma) {
  std::mt19937 g(2);
  auto col = columnas(VAPOR_LIQVAP, VAPOR_LIQVAP_FILAS, VAPOR_LIQVAP_N);
  std::vector<float> vs, estados;
  std::vector<int> bs, codigos;
  int encontrados = 0;
  for (int k = 0; k < CONSULTAS; ++k) {
    int buscada = 1 + k % 11;
    std::string tv = escrito(valor(col[buscada - 1], g), g);
    std::string caso = "liqvap " + std::to_string(buscada) + " " + tv;
    Respuesta r = dialogo(liqvap::ciclo, std::to_string(buscada) + "\n" + tv + "\nn\n");
    float fv = leer(tv);
    float e[VAPOR_LIQVAP_N];
    char t[VAPOR_LIQVAP_N][32];
    int c = vapor_liqvap_textos(buscada, fv, e, t);
    comparar(r, c, t, VAPOR_LIQVAP_N, caso, encontrados);
    bs.push_back(buscada), vs.push_back(fv), codigos.push_back(c);
    for (int i = 0; i < VAPOR_LIQVAP_N; ++i)
      estados.push_back(c == VAPOR_ESTADO ? e[i] : NAN);
  }
  EXPECT_GT(encontrados, CONSULTAS / 4);
  EXPECT_GT(CONSULTAS - encontrados, CONSULTAS / 10);
  std::printf("liqvap: %d lookups, %d states\n", CONSULTAS, encontrados);

  std::vector<float> lote(estados.size());
  std::vector<int> cl(codigos.size());
  EXPECT_EQ(vapor_liqvap_lote(vs.size(), bs.data(), vs.data(), lote.data(), cl.data()),
            std::size_t(encontrados));
  EXPECT_EQ(cl, codigos);
  EXPECT_EQ(std::memcmp(lote.data(), estados.data(), estados.size() * sizeof(float)), 0);
}

}  // namespace
