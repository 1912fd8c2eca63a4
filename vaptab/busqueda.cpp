#include "contrato.h"
#include "interpolar.h"
#include "pendientes.h"
#include "vaptab.h"

namespace vaptab {

// The header's two ranges: a block's first column and a property.
[[maybe_unused]] static bool es_bloque(int m) {
  return m >= 0 && m % PROPIEDADES == 0 && m < BLOQUES * PROPIEDADES;
}
[[maybe_unused]] static bool es_propiedad(int k) { return k >= 0 && k < PROPIEDADES; }

bool enrango(int m, int k, float v) {
  REQUIERE(es_bloque(m) && es_propiedad(k));
  return data[0][m + k] <= v && v <= data[FILAS - 1][m + k];
}

// The slopes of the five properties between rows i and i + 1 of a block,
// searched by column k. With the software extended type they are kept
// (pendientes.h). With the x87 the divisions are cheap and independent,
// and cost less than the look in the kept table (measured when it held
// the slopes alone, some 100 KiB: a whole run 3 % slower with them kept;
// each slot now also holds the lower row's values and its state, 227 KiB
// with the x87's 16-byte long double): each is worked out where it is
// used.
struct AlVuelo {
  int m, i, k;
  ext operator[](int n) const {
    return pendiente(data[i][m + n], data[i + 1][m + n], data[i][m + k], data[i + 1][m + k]);
  }
  float inicio(int n) const { return data[i][m + n]; }
};

#if defined(EXTENDIDO_SOFTWARE)
typedef ::Pendientes<PROPIEDADES> Pendientes;
static Casilla<PROPIEDADES> casillas[BLOQUES][FILAS - 1][PROPIEDADES];

static const Pendientes& pendientes_de(int m, int i, int k, Pendientes& propia) {
  return pendientes_guardadas(casillas[m / PROPIEDADES][i][k], propia, [=](Pendientes& r) {
    AlVuelo a = {m, i, k};
    for (int n = 0; n < PROPIEDADES; ++n) {
      if (n != k) r.p[n] = a[n];  // the searched column's is never used
      r.y0[n] = ext(a.inicio(n));
    }
  });
}
#else
typedef AlVuelo Pendientes;
static AlVuelo pendientes_de(int m, int i, int k, AlVuelo&) { return AlVuelo{m, i, k}; }
#endif

// How many of rows 1 to limite do not reach v: the first pair of rows whose
// upper row reaches v begins there, as each column rises. Counted without
// a branch, since where v falls is as unpredictable as v.
static int filas_abajo(int sc, int limite, float v) {
  int i = 0;
  for (int r = 1; r <= limite; ++r) i += !(data[r][sc] >= v);
  return i;
}

// The searched column needs none of the rule's steps: they give back v bit
// for bit, for every value in range, in one block and between two.
//
// In one block, with x0 = data[i][sc] <= v <= x1 = data[i + 1][sc] the pair
// of rows found (x0 < x1: within a block each column rises strictly, but
// for block 20's last two temperatures, both 800 C, a pair no value in
// range selects, since none lies above 800):
// - the slope is D / D with D = x1 - x0 one and the same extended value,
//   finite and not zero, so the quotient is 1 exactly;
// - the distance v - x0 is exact: both are positive floats, so the exact
//   difference is a multiple of x0's last place (2^(e0 - 23), for x0 in
//   [2^e0, 2^(e0 + 1))) below 2^(ev + 1), at most ev - e0 + 24 bits, and the
//   64-bit significand holds it while v / x0 < 2^40. In the table a
//   column's largest value is less than 16 times its smallest, in every
//   block (the largest ratio is block 0's T, 500 / 36.16, about 13.8;
//   test_tablas holds the bound);
// - 1 times the distance is the distance, and x0 plus it is v exactly,
//   which, already a float, rounds to itself.
// Between two blocks both block results are v, so the pressure step's
// difference v - v is +0 (an exact zero of a difference is +0 when
// rounding to nearest); +0 / dp and +0 times p - p1 stay +0, as dp and
// p - p1 are positive and finite (the pressures rise strictly, p lies
// between them); and +0 + v is v, for v is positive.
// None of these steps can raise a fault or even the inexact flag, so
// leaving them out changes nothing but the time. The other columns keep
// every step in the rule's order. columna_buscada (CI's cifras step) runs
// the whole rule's searched column against v for every float in range of
// every block and column and of every pair of blocks.
void busqueda(int m, int k, float v, float result[5]) {
  REQUIERE(es_bloque(m) && es_propiedad(k) && enrango(m, k, v));
  int sc = m + k;
  // Row 0 is not compared: the range test has already placed v above it.
  int i = filas_abajo(sc, FILAS - 2, v);
  Pendientes propia;
  const auto& p = pendientes_de(m, i, k, propia);
  ext distancia = ext(v) - ext(p.inicio(k));  // the lower row's searched value
  for (int n = 0; n < PROPIEDADES; ++n)
    if (n != k) result[n] = a_float(interpolar(p[n], distancia, p.inicio(n)));
  result[k] = v;  // the rule's own result for the searched column, above
}

// How many of the pressures of blocks desde to hasta do not reach p: as
// they rise strictly, the first block whose pressure reaches p is desde
// plus that count (hasta + 1 when none does). Counted without a branch.
static int bloques_abajo(float p, int desde, int hasta) {
  int i = 0;
  for (int b = desde; b <= hasta; ++b) i += !(etiq[b] >= p);
  return i;
}

void entrebloques(int m, int k, float v, float p, float result[5]) {
  REQUIERE(es_bloque(m) && m + PROPIEDADES < BLOQUES * PROPIEDADES && es_propiedad(k) &&
           etiq[m / PROPIEDADES] < p && p < etiq[m / PROPIEDADES + 1] && enrango(m, k, v) &&
           enrango(m + PROPIEDADES, k, v));
  float indir1[5];
  float indir2[5];
  busqueda(m, k, v, indir1);
  busqueda(m + 5, k, v, indir2);
  // The first block from 1 on whose pressure reaches p, at most the last.
  int i = 1 + bloques_abajo(p, 1, BLOQUES - 2);
  float p1 = etiq[i - 1];
  float p2 = etiq[i];
  // Linear in the pressure itself, between the two block results as stored.
  // Each value in the extended type once: the software type pays for every
  // conversion.
  ext e1 = ext(p1);
  ext dp = ext(p2) - e1;
  ext distancia = ext(p) - e1;
  for (int n = 0; n < PROPIEDADES; ++n) {
    if (n == k) continue;
    ext y0 = ext(indir1[n]);
    result[n] = a_float(interpolar((ext(indir2[n]) - y0) / dp, distancia, y0));
  }
  result[k] = v;  // as the rule gives it (see busqueda)
}

bool colocar(float p, char& bandera, int& marca) {
  bandera = SIN_UBICAR;
  if (p < etiq[0] || p > etiq[BLOQUES - 1]) return false;
  // The first tabulated pressure that reaches p: p is that block's, or lies
  // between it and the one before. p is in range, so there is one (a NaN,
  // which no read gives, would find none and no block). An equal pressure
  // is always that first one, so 100000 Pa is block 3 itself, never
  // between 2 and 3.
  int b = bloques_abajo(p, 0, BLOQUES - 1);
  if (b < BLOQUES && etiq[b] == p) {
    bandera = EN_BLOQUE;
    marca = 5 * b;
  } else if (b > 0 && b < BLOQUES) {
    bandera = ENTRE_BLOQUES;
    marca = 5 * (b - 1);
  }
  return true;
}

// True when bandera, and marca for a placed pressure, are what colocar
// gives for p.
[[maybe_unused]] static bool colocada(char bandera, int marca, float p) {
  char b;
  int m = 0;
  colocar(p, b, m);
  return b == bandera && (b == SIN_UBICAR || m == marca);
}

bool consultar(char bandera, int marca, int k, float v, float p, float result[5]) {
  REQUIERE(es_propiedad(k) && colocada(bandera, marca, p));
  // The range test: the block itself, or both blocks around the pressure.
  int control = 0;
  if (bandera == EN_BLOQUE && enrango(marca, k, v)) control = 1;
  if (bandera == ENTRE_BLOQUES && enrango(marca, k, v) && enrango(marca + 5, k, v))
    control = 1;
  if (control != 1) return false;
  if (bandera == EN_BLOQUE) busqueda(marca, k, v, result);
  else entrebloques(marca, k, v, p, result);
  return true;
}

}  // namespace vaptab
