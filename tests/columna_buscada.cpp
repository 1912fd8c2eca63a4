// The searched column of vaptab's lookups: the interpolation rule, every
// step of it in the extended type, gives back the value typed, bit for bit,
// for every float in range of every block and column, and between every
// two blocks at a spread of pressures. busqueda and entrebloques leave
// those steps out and write v itself, so each of their results is also
// compared with the whole rule's, column by column: the other columns must
// keep every step. With an argument N, only every N-th float (a quick run).
// Threads share the ranges; the first difference is printed and the status
// is 1.
//   columna_buscada [PASO] [HILOS]
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "interpolar.h"
#include "vaptab.h"

using namespace vaptab;

namespace {

std::uint32_t bits_de(float x) {
  std::uint32_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

float float_de(std::uint32_t u) {
  float x;
  std::memcpy(&x, &u, sizeof x);
  return x;
}

// The rule in one block, all five columns, written out plainly: the first
// pair of rows whose upper row reaches v, then each column's slope, times
// the distance, plus the lower row.
void regla_bloque(int m, int k, float v, float r[5]) {
  int sc = m + k, i = 0;
  while (i < FILAS - 2 && !(data[i + 1][sc] >= v)) ++i;
  ext dx = ext(data[i + 1][sc]) - ext(data[i][sc]);
  ext d = ext(v) - ext(data[i][sc]);
  for (int n = 0; n < PROPIEDADES; ++n)
    r[n] = a_float(
        interpolar(pendiente(data[i][m + n], data[i + 1][m + n], dx), d, data[i][m + n]));
}

// The rule between blocks m / 5 and m / 5 + 1 at pressure p.
void regla_entre(int m, int k, float v, float p, float r[5]) {
  float a[5], b[5];
  regla_bloque(m, k, v, a);
  regla_bloque(m + PROPIEDADES, k, v, b);
  ext e1 = ext(etiq[m / PROPIEDADES]);
  ext dp = ext(etiq[m / PROPIEDADES + 1]) - e1;
  ext d = ext(p) - e1;
  for (int n = 0; n < PROPIEDADES; ++n)
    r[n] = a_float(interpolar((ext(b[n]) - ext(a[n])) / dp, d, ext(a[n])));
}

// One stretch of bit patterns of one column: in block m / 5 (entre false)
// or between it and the next.
struct Trozo {
  int m, k;
  bool entre;
  std::uint32_t desde, hasta;  // both included
};

// Pressures strictly between each two neighbouring blocks: both ends' next
// floats and six spread between them.
constexpr int PRESIONES = 8;
float presiones[BLOQUES - 1][PRESIONES];

std::vector<Trozo> trozos;
std::atomic<std::size_t> siguiente{0};
std::atomic<std::uint64_t> probados{0}, diferencias{0};

void informar(const Trozo& t, float v, float p, const char* que, int n, float obtenido,
              float esperado) {
  if (diferencias++ != 0) return;
  char presion[40] = "";
  if (t.entre) std::snprintf(presion, sizeof presion, " and the next, p = %.9g", p);
  std::printf(
      "block %d%s, column %d, v = %.9g (0x%08x): %s column %d is %.9g (0x%08x), "
      "expected %.9g (0x%08x)\n",
      t.m / PROPIEDADES, presion, t.k, v, bits_de(v), que, n, obtenido, bits_de(obtenido),
      esperado, bits_de(esperado));
}

void comparar(const Trozo& t, float v, float p, const float regla[5],
              const float programa[5]) {
  if (bits_de(regla[t.k]) != bits_de(v))
    informar(t, v, p, "the rule's searched", t.k, regla[t.k], v);
  for (int n = 0; n < PROPIEDADES; ++n)
    if (bits_de(programa[n]) != bits_de(regla[n]))
      informar(t, v, p, "the lookup's", n, programa[n], regla[n]);
}

void recorrer(std::uint32_t paso) {
  std::uint64_t cuenta = 0;
  for (std::size_t j; (j = siguiente++) < trozos.size();) {
    const Trozo& t = trozos[j];
    for (std::uint64_t b = t.desde; b <= t.hasta; b += paso) {
      float v = float_de(static_cast<std::uint32_t>(b));
      float r[5], q[5], p = 0;
      if (t.entre) {
        p = presiones[t.m / PROPIEDADES][(b * 2654435761u >> 13) % PRESIONES];
        regla_entre(t.m, t.k, v, p, r);
        entrebloques(t.m, t.k, v, p, q);
      } else {
        regla_bloque(t.m, t.k, v, r);
        busqueda(t.m, t.k, v, q);
      }
      comparar(t, v, p, r, q);
      ++cuenta;
    }
  }
  probados += cuenta;
}

// Every float from lo to hi, both positive, in stretches of 2^22 patterns.
void repartir(int m, int k, bool entre, float lo, float hi) {
  if (!(lo <= hi)) return;
  for (std::uint64_t b = bits_de(lo); b <= bits_de(hi); b += 1u << 22) {
    std::uint64_t fin = b + (1u << 22) - 1;
    trozos.push_back({m, k, entre, static_cast<std::uint32_t>(b),
                      static_cast<std::uint32_t>(fin < bits_de(hi) ? fin : bits_de(hi))});
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::uint32_t paso = argc > 1
                           ? static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10))
                           : 1;
  unsigned hilos = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2]))
                            : std::thread::hardware_concurrency();
  if (paso == 0) paso = 1;
  if (hilos == 0) hilos = 1;
  for (int b = 0; b + 1 < BLOQUES; ++b) {
    float p1 = etiq[b], p2 = etiq[b + 1];
    presiones[b][0] = std::nextafter(p1, p2);
    presiones[b][1] = std::nextafter(p2, p1);
    for (int j = 2; j < PRESIONES; ++j)
      presiones[b][j] = p1 + (p2 - p1) * static_cast<float>(j - 1) / (PRESIONES - 1);
  }
  for (int m = 0; m < BLOQUES * PROPIEDADES; m += PROPIEDADES)
    for (int k = 0; k < PROPIEDADES; ++k) {
      // Every value the table holds first, on one thread: the software
      // type's kept slopes are filled then, and only read by the threads.
      float q[5];
      for (int r = 0; r < FILAS; ++r) busqueda(m, k, data[r][m + k], q);
      repartir(m, k, false, data[0][m + k], data[FILAS - 1][m + k]);
      if (m + PROPIEDADES < BLOQUES * PROPIEDADES)
        repartir(m, k, true, std::fmax(data[0][m + k], data[0][m + PROPIEDADES + k]),
                 std::fmin(data[FILAS - 1][m + k], data[FILAS - 1][m + PROPIEDADES + k]));
    }
  std::vector<std::thread> t;
  for (unsigned h = 0; h < hilos; ++h) t.emplace_back(recorrer, paso);
  for (auto& h : t) h.join();
  std::printf("columna_buscada: %llu values, %llu differences\n",
              static_cast<unsigned long long>(probados.load()),
              static_cast<unsigned long long>(diferencias.load()));
  return diferencias == 0 ? 0 : 1;
}
