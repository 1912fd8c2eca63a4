// Lookups in the superheated table: range ends, the pair of rows chosen,
// block 20's repeated 800 C, and the interpolation in pressure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "vaptab.h"

using vaptab::data;

namespace {

void esperar_fila(const float R[5], int b, int r, const char* caso) {
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(R[k], data[r][5 * b + k]) << caso << ": property " << k;
}

TEST(Enrango, ExtremosIncluidos) {
  const struct {
    int b, k;
    float v;
    bool dentro;
  } casos[] = {
      {0, 0, 36.16f, true},   {0, 0, 500.0f, true},    {0, 0, 36.0f, false},
      {0, 0, 501.0f, false},  {1, 3, 2631.4f, true},   {1, 3, 2631.0f, false},
      {23, 0, 400.0f, true},  {23, 0, 399.99f, false}, {23, 0, 1000.0f, true},
      {21, 0, 399.0f, false}, {20, 0, 800.0f, true},   {20, 0, 800.01f, false},
      {20, 1, 24.0f, true},   {20, 1, 24.01f, false},  {3, 0, 550.0f, false},
      {4, 0, 105.0f, false},  {4, 0, 600.0f, true},
  };
  for (const auto& c : casos)
    EXPECT_EQ(vaptab::enrango(5 * c.b, c.k, c.v), c.dentro)
        << "block " << c.b << " property " << c.k << " value " << c.v;
}

// A value equal to a tabulated row gives that row back exactly, through the
// pair that ends at it (rows 0 and 1 for the row-0 value).
TEST(Busqueda, FilaTabuladaExacta) {
  for (int b = 0; b < vaptab::BLOQUES; ++b)
    for (int k = 0; k < 5; ++k)
      for (int r = 0; r < vaptab::FILAS; ++r) {
        if (b == 20 && k == 0 && r == 11) continue;  // the second 800 C
        float R[5];
        vaptab::busqueda(5 * b, k, data[r][5 * b + k], R);
        std::string caso = "block " + std::to_string(b) + " property " + std::to_string(k) +
                           " row " + std::to_string(r);
        esperar_fila(R, b, r, caso.c_str());
      }
}

TEST(Busqueda, ResultadoEntreLosDosVecinos) {
  float R[5];
  vaptab::busqueda(0, 0, 100.0f, R);  // 6000 Pa, rows 1 and 2
  EXPECT_EQ(R[0], 100.0f);
  EXPECT_EQ(R[1], 28675.5f);
  EXPECT_EQ(R[2], 2516.0f);
  EXPECT_FLOAT_EQ(R[3], 2688.05f);
  EXPECT_EQ(R[4], 8.6822f);
  vaptab::busqueda(0, 1, 30000.0f, R);
  EXPECT_EQ(R[0], 117.16229248046875f);
  EXPECT_EQ(R[1], 30000.0f);
}

// At 20000000 Pa both last rows are 800 C: a search by T stops at the first
// of them; a search by v between them comes out at 800 C a third of the way.
TEST(Busqueda, Bloque20Repite800) {
  float R[5];
  vaptab::busqueda(100, 0, 800.0f, R);
  esperar_fila(R, 20, 10, "T = 800");
  vaptab::busqueda(100, 1, 23.9f, R);
  EXPECT_EQ(R[0], 800.0f);
  EXPECT_EQ(R[1], 23.9f);
  EXPECT_NEAR(R[2], 3592.7 + (3700 - 3592.7) / 3.0, 0.05);
  EXPECT_NEAR(R[3], 4069.7 + (4200 - 4069.7) / 3.0, 0.05);
  vaptab::busqueda(100, 1, 24.0f, R);
  esperar_fila(R, 20, 11, "v = 24");
}

// The searched property comes out as the value typed, bit for bit, in one
// block and between two.
TEST(Busqueda, PropiedadBuscadaIgualAlValor) {
  for (int k = 0; k < 5; ++k)
    for (int b = 0; b + 1 < vaptab::BLOQUES; ++b) {
      float lo = std::max(data[0][5 * b + k], data[0][5 * b + 5 + k]);
      float hi = std::min(data[11][5 * b + k], data[11][5 * b + 5 + k]);
      for (int j = 0; j <= 16 && lo <= hi; ++j) {
        float v = lo + (hi - lo) * j / 16;
        float R[5];
        vaptab::busqueda(5 * b, k, v, R);
        EXPECT_EQ(R[k], v);
        float p = (vaptab::etiq[b] + vaptab::etiq[b + 1]) / 2;
        vaptab::entrebloques(5 * b, k, v, p, R);
        EXPECT_EQ(R[k], v) << "blocks " << b << ", " << b + 1 << " property " << k
                           << " value " << v;
      }
    }
}

TEST(Entrebloques, EjemploA20000Pa) {
  float R[5];
  vaptab::entrebloques(0, 0, 200.0f, 20000.0f, R);
  EXPECT_EQ(R[0], 200.0f);
  EXPECT_EQ(R[1], 21825.4140625f);
  EXPECT_EQ(R[2], 2660.917236328125f);
  EXPECT_EQ(R[3], 2879.072265625f);
  EXPECT_FLOAT_EQ(R[4], 8.745821f);
}

// The pressure pair is the block's own and its upper neighbour's; at the
// top of the range that is blocks 22 and 23.
TEST(Entrebloques, UltimoPar) {
  float R[5];
  vaptab::entrebloques(110, 0, 600.0f, 30000000.0f, R);
  for (int k = 1; k < 5; ++k) {
    float a = data[5][110 + k], b = data[5][115 + k];
    EXPECT_NEAR(R[k], (a + b) / 2, 1e-3 * std::abs(a)) << "property " << k;
  }
}

}  // namespace
