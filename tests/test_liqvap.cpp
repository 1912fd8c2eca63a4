// Lookup in the saturation table: direction from the end rows, inclusive
// range, first bracketing pair, interpolation in extended precision.
#include <gtest/gtest.h>

#include <cmath>

#include "extendido.h"
#include "liqvap.h"

using liqvap::data;

namespace {

TEST(Buscar, Ejemplos) {
  float r[11];
  ASSERT_TRUE(liqvap::buscar(0, 4.5f, r));
  const float a45[11] = {4.5f,         842.5f,       1.00012f,   152176.0f,
                         18.869999f,   2381.600098f, 18.880001f, 2490.75f,
                         2509.649902f, 0.06855f,     9.038549f};
  for (int k = 0; k < 11; ++k) EXPECT_FLOAT_EQ(r[k], a45[k]) << "column " << k;

  ASSERT_TRUE(liqvap::buscar(3, 150000.0f, r));
  EXPECT_FLOAT_EQ(r[0], 4.71519f);
  EXPECT_FLOAT_EQ(r[1], 855.196228f);
  EXPECT_EQ(r[3], 150000.0f);

  // T = 7 is halfway between the rows of 6 C and 8 C.
  ASSERT_TRUE(liqvap::buscar(0, 7.0f, r));
  for (int k = 0; k < 11; ++k)
    EXPECT_EQ(r[k], a_float((ext(data[3][k]) + ext(data[4][k])) / 2)) << "column " << k;
  EXPECT_EQ(r[1], 1003.5f);
  EXPECT_EQ(r[3], 129325.5f);
  EXPECT_EQ(r[8], 2514.25f);
}

// Only extended-precision intermediates leave this residue of hfg at the
// critical point; double precision would give 1.136868e-13.
TEST(Buscar, ResiduoDeHfgEnElPuntoCritico) {
  float r[11];
  ASSERT_TRUE(liqvap::buscar(6, 2099.3f, r));
  EXPECT_EQ(r[7], -5.551115123125783e-17f);
  EXPECT_EQ(r[0], 374.14f);
}

TEST(Buscar, ExtremosDelRango) {
  const struct {
    int col;
    float val;
    bool dentro;
  } casos[] = {
      {0, 0.0f, true},     {0, 374.14f, true},   {0, -0.01f, false},    {0, 374.15f, false},
      {0, -0.5f, false},   {0, 375.0f, false},   {1, 101325.0f, true},  {1, 600.0f, false},
      {7, 0.0f, true},     {7, 2501.4f, true},   {7, 2502.0f, false},   {2, 0.9999f, false},
      {9, 0.0f, false},    {9, 0.0001f, true},   {4, -0.03f, true},     {6, -0.02f, true},
      {4, -0.031f, false}, {3, 206278.0f, true}, {3, 206279.0f, false}, {3, 3.155f, true},
      {10, 9.1565f, true}, {5, 2375.4f, true},   {5, 2375.5f, false},   {5, 2029.6f, true},
      {5, 2500.0f, false}, {8, 2501.3f, true},   {8, 2501.4f, false},   {8, 2099.3f, true},
      {8, 2099.2f, false},
  };
  for (const auto& c : casos) {
    float r[11] = {};
    r[0] = 123.0f;
    EXPECT_EQ(liqvap::buscar(c.col, c.val, r), c.dentro)
        << "column " << c.col << " value " << c.val;
    if (!c.dentro) {
      EXPECT_EQ(r[0], 123.0f) << "res touched";
    }
  }
}

// A value equal to row j of a monotonic column gives row j (through the pair
// that ends there), the searched column exactly and every other within the
// rounding of the interpolation.
TEST(Buscar, FilaTabulada) {
  for (int col : {0, 1, 2, 3, 4, 6, 7, 9, 10})
    for (int j = 0; j < liqvap::FILAS; ++j) {
      float r[11];
      ASSERT_TRUE(liqvap::buscar(col, data[j][col], r));
      for (int k = 0; k < 11; ++k)
        EXPECT_NEAR(r[k], data[j][k], 1e-6 * std::abs(data[j][k]) + 1e-12)
            << "column " << col << " row " << j << " property " << k;
      EXPECT_EQ(r[col], data[j][col]);
    }
}

// ug and hg read as falling from their end rows: the search passes their
// rise and stops at row 68 or 69, always above 340 C.
TEST(Buscar, UgYHgComoColumnasDescendentes) {
  float r[11];
  ASSERT_TRUE(liqvap::buscar(5, 2375.4f, r));
  EXPECT_GT(r[0], 340.0f);
  EXPECT_LT(r[0], 360.0f);
  EXPECT_NEAR(r[0], 356.0f, 1.0f);
  ASSERT_TRUE(liqvap::buscar(8, 2501.3f, r));
  EXPECT_GT(r[0], 340.0f);
  EXPECT_LT(r[0], 360.0f);
  EXPECT_NEAR(r[0], 357.0f, 1.0f);
  ASSERT_TRUE(liqvap::buscar(5, data[68][5], r));
  EXPECT_EQ(r[0], 360.0f);
  ASSERT_TRUE(liqvap::buscar(8, 2200.0f, r));
  EXPECT_GT(r[0], 360.0f);
}

TEST(Buscar, DescendenteParaEnLaPrimeraFilaQueAlcanza) {
  float r[11];
  ASSERT_TRUE(liqvap::buscar(3, 157232.0f, r));
  EXPECT_EQ(r[0], 4.0f);
  ASSERT_TRUE(liqvap::buscar(2, 1.0001f, r));
  EXPECT_NEAR(r[0], 3.6f, 0.05f);
  ASSERT_TRUE(liqvap::buscar(2, 1.0002f, r));
  EXPECT_EQ(r[0], 8.0f);
}

}  // namespace
