// The ordering rules the lookups rely on, checked on the compiled tables so
// that a hand edit of the generated source cannot slip by.
#include <gtest/gtest.h>

#include "liqvap.h"
#include "vaptab.h"

TEST(TablaVapor, PresionesSubenEstrictamente) {
  EXPECT_EQ(vaptab::etiq[0], 6000.0f);
  EXPECT_EQ(vaptab::etiq[23], 32000000.0f);
  for (int b = 0; b + 1 < vaptab::BLOQUES; ++b)
    EXPECT_LT(vaptab::etiq[b], vaptab::etiq[b + 1]) << "block " << b;
}

TEST(TablaVapor, CadaColumnaSubeHastaLaUltimaFila) {
  using vaptab::data;
  for (int b = 0; b < vaptab::BLOQUES; ++b)
    for (int k = 0; k < vaptab::PROPIEDADES; ++k) {
      int c = 5 * b + k;
      EXPECT_NE(data[0][c], data[1][c]) << "block " << b << " column " << k;
      for (int r = 0; r + 1 < vaptab::FILAS; ++r) {
        bool repetido_800 = b == 20 && k == 0 && r == 10;
        if (repetido_800) EXPECT_EQ(data[r][c], data[r + 1][c]);
        else
          EXPECT_LT(data[r][c], data[r + 1][c])
              << "block " << b << " column " << k << " rows " << r << ", " << r + 1;
      }
    }
}

// The searched column's proof (vaptab/busqueda.cpp) needs each block's
// columns to span less than a factor 16 (the distance v - x0 then exact in
// the extended type, with room to spare): every value positive, and the
// largest ratio, block 0's T, 500 / 36.16.
TEST(TablaVapor, CadaColumnaAbarcaMenosDeDieciseisVeces) {
  using vaptab::data;
  double mayor = 0;
  int donde = -1;
  for (int c = 0; c < vaptab::BLOQUES * vaptab::PROPIEDADES; ++c) {
    // Each column rises (above), so rows 0 and 11 are its ends.
    ASSERT_GT(data[0][c], 0.0f) << "column " << c;
    double razon = double(data[vaptab::FILAS - 1][c]) / data[0][c];
    EXPECT_LT(razon, 16.0) << "block " << c / 5 << " column " << c % 5;
    if (razon > mayor) mayor = razon, donde = c;
  }
  EXPECT_EQ(donde, 0);
  EXPECT_NEAR(mayor, 500 / 36.16, 1e-6);
}

// Each row below the critical pressure holds h = u + P v within the last
// places of its rounding (not the coarse rows, which are fixed by hand).
TEST(TablaVapor, EntalpiaEsEnergiaMasPv) {
  using vaptab::data;
  for (int b = 0; b < vaptab::BLOQUES; ++b)
    for (int r = 0; r < vaptab::FILAS; ++r) {
      bool gruesa = r == 11 && (b == 5 || b >= 16);
      if (gruesa || (b == 20 && r == 10) || (b == 21 && r == 10)) continue;
      const float* f = &data[r][5 * b];
      double pv = vaptab::etiq[b] * 1e-6 * f[1];
      double tolerancia = 0.1 + 0.0005 * pv;  // v to four figures
      EXPECT_NEAR(f[3], f[2] + pv, tolerancia) << "block " << b << " row " << r;
    }
}

TEST(TablaSaturacion, DireccionesSinVecinosIguales) {
  using liqvap::data;
  // +1 rising, -1 falling, else the row of the largest value.
  const int sentido[11] = {+1, +1, +1, -1, +1, 59, +1, -1, 58, +1, -1};
  for (int k = 0; k < liqvap::COLUMNAS; ++k)
    for (int i = 0; i + 1 < liqvap::FILAS; ++i) {
      bool sube = sentido[k] == +1 || (sentido[k] > 1 && i < sentido[k]);
      if (sube) EXPECT_LT(data[i][k], data[i + 1][k]) << "column " << k << " row " << i;
      else EXPECT_GT(data[i][k], data[i + 1][k]) << "column " << k << " row " << i;
    }
  EXPECT_EQ(data[59][5], 2604.0f);
  EXPECT_EQ(data[58][8], 2804.0f);
  EXPECT_EQ(data[45][0], 100.0f);
  EXPECT_EQ(data[45][1], 101325.0f);
}

TEST(TablaSaturacion, PuntoCritico) {
  const float* c = liqvap::data[69];
  EXPECT_EQ(c[0], 374.14f);
  EXPECT_EQ(c[1], 22090000.0f);
  EXPECT_EQ(c[2], c[3]);
  EXPECT_EQ(c[4], c[5]);
  EXPECT_EQ(c[6], c[8]);
  EXPECT_EQ(c[9], c[10]);
  EXPECT_EQ(c[7], 0.0f);
}
