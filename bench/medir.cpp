// Speed of the lookups and the number rules on a realistic spread of
// inputs, and of a whole lookup with its numbers written.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "consola_memoria.h"
#include "escribir_real.h"
#include "leer_real.h"
#include "liqvap.h"
#include "vapor.h"
#include "vaptab.h"

namespace {

struct Consulta {
  int m, k;
  float v, p;
};

// Values spread evenly through the range of each block (and of each pair
// of neighbouring blocks), for every property.
std::vector<Consulta> consultas_vapor(bool entre) {
  std::mt19937 azar(7);
  std::vector<Consulta> c;
  for (int b = 0; b + (entre ? 1 : 0) < vaptab::BLOQUES; ++b)
    for (int k = 0; k < 5; ++k) {
      int m = 5 * b;
      float lo = vaptab::data[0][m + k], hi = vaptab::data[11][m + k];
      if (entre) {
        lo = std::max(lo, vaptab::data[0][m + 5 + k]);
        hi = std::min(hi, vaptab::data[11][m + 5 + k]);
      }
      if (!(lo <= hi)) continue;
      std::uniform_real_distribution<float> v(lo, hi);
      std::uniform_real_distribution<float> p(vaptab::etiq[b],
                                              vaptab::etiq[entre ? b + 1 : b]);
      for (int i = 0; i < 20; ++i) c.push_back({m, k, v(azar), p(azar)});
    }
  return c;
}

void BM_busqueda(benchmark::State& estado) {
  auto c = consultas_vapor(false);
  float r[5];
  std::size_t i = 0;
  for (auto _ : estado) {
    const Consulta& q = c[i++ % c.size()];
    vaptab::busqueda(q.m, q.k, q.v, r);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_busqueda);

void BM_entrebloques(benchmark::State& estado) {
  auto c = consultas_vapor(true);
  float r[5];
  std::size_t i = 0;
  for (auto _ : estado) {
    const Consulta& q = c[i++ % c.size()];
    vaptab::entrebloques(q.m, q.k, q.v, q.p, r);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_entrebloques);

std::vector<std::pair<int, float>> consultas_saturacion() {
  std::mt19937 azar(11);
  std::vector<std::pair<int, float>> c;
  for (int col = 0; col < 11; ++col) {
    float a = liqvap::data[0][col], b = liqvap::data[69][col];
    std::uniform_real_distribution<float> v(std::min(a, b), std::max(a, b));
    for (int i = 0; i < 50; ++i) c.push_back({col, v(azar)});
  }
  return c;
}

void BM_buscar(benchmark::State& estado) {
  auto c = consultas_saturacion();
  float r[11];
  std::size_t i = 0;
  for (auto _ : estado) {
    const auto& q = c[i++ % c.size()];
    benchmark::DoNotOptimize(liqvap::buscar(q.first, q.second, r));
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_buscar);

// Every value a result block shows: all the table entries.
std::vector<float> valores_tabla() {
  std::vector<float> v(&vaptab::data[0][0], &vaptab::data[0][0] + 12 * 120);
  v.insert(v.end(), &liqvap::data[0][0], &liqvap::data[0][0] + 70 * 11);
  return v;
}

void texto_real_sobre(benchmark::State& estado, const std::vector<float>& v) {
  char t[TEXTO_REAL_MAX];
  std::size_t i = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(texto_real(v[i++ % v.size()], t));
    benchmark::DoNotOptimize(t);
  }
  estado.SetItemsProcessed(estado.iterations());
}

void BM_texto_real(benchmark::State& estado) { texto_real_sobre(estado, valores_tabla()); }
BENCHMARK(BM_texto_real);

// What the programs print: the table's values and, in turn, the results of
// random states of both programs (their pressures and every property).
void BM_texto_real_impresos(benchmark::State& estado) {
  std::vector<float> v = valores_tabla(), r;
  for (const Consulta& q : consultas_vapor(true)) {
    float s[5];
    vaptab::entrebloques(q.m, q.k, q.v, q.p, s);
    r.push_back(q.p);
    r.insert(r.end(), s, s + 5);
  }
  for (const auto& q : consultas_saturacion()) {
    float s[11];
    liqvap::buscar(q.first, q.second, s);
    r.insert(r.end(), s, s + 11);
  }
  std::mt19937 azar(5);
  std::shuffle(r.begin(), r.end(), azar);
  std::vector<float> todos;
  for (std::size_t i = 0; i < std::max(v.size(), r.size()); ++i) {
    if (i < v.size()) todos.push_back(v[i]);
    if (i < r.size()) todos.push_back(r[i]);
  }
  texto_real_sobre(estado, todos);
}
BENCHMARK(BM_texto_real_impresos);

// Bit patterns drawn uniformly from every finite float: most of them far
// outside what the programs print, in scientific notation.
void BM_texto_real_azar(benchmark::State& estado) {
  std::mt19937 azar(3);
  std::vector<float> v;
  while (v.size() < 4096) {
    std::uint32_t b = static_cast<std::uint32_t>(azar());
    if ((b & 0x7F800000u) == 0x7F800000u) continue;
    float x;
    std::memcpy(&x, &b, sizeof x);
    v.push_back(x);
  }
  texto_real_sobre(estado, v);
}
BENCHMARK(BM_texto_real_azar);

// Floats from 65536 to 131072 in a scattered order, half of them exact
// decimal halfway points at the sixth place, as enthalpies in J/kg and
// pressures in Pa often are.
void BM_texto_real_65536(benchmark::State& estado) {
  std::vector<float> v;
  for (std::uint32_t i = 0; i < 4096; ++i) {
    std::uint32_t b = 0x47800000u + ((i * 2654435761u) & 0x7FFFFFu);
    float x;
    std::memcpy(&x, &b, sizeof x);
    v.push_back(x);
  }
  char t[TEXTO_REAL_MAX];
  std::size_t i = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(texto_real(v[i++ % v.size()], t));
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_texto_real_65536);

void BM_leer_real(benchmark::State& estado) {
  auto v = valores_tabla();
  std::string texto;
  for (float x : v) {
    char t[TEXTO_REAL_MAX];
    texto.append(t, texto_real(x, t));
    texto += '\n';
  }
  std::size_t leidos = 0;
  ConsolaMemoria m(texto);
  for (auto _ : estado) {
    float x;
    if (leer_real(m.consola.entrada, x) != LEIDO) {
      estado.PauseTiming();
      m.~ConsolaMemoria();
      new (&m) ConsolaMemoria(texto);
      estado.ResumeTiming();
      leer_real(m.consola.entrada, x);
    }
    benchmark::DoNotOptimize(x);
    ++leidos;
  }
  estado.SetItemsProcessed(leidos);
}
BENCHMARK(BM_leer_real);

// A whole superheated lookup between two blocks, with the pressure and the
// five properties written, as one cycle of vaptab does.
void BM_consulta_vaptab(benchmark::State& estado) {
  auto c = consultas_vapor(true);
  char t[6 * TEXTO_REAL_MAX];
  std::size_t i = 0;
  for (auto _ : estado) {
    const Consulta& q = c[i++ % c.size()];
    float r[5];
    vaptab::entrebloques(q.m, q.k, q.v, q.p, r);
    std::size_t n = texto_real(q.p, t);
    for (float x : r) n += texto_real(x, t + n);
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_consulta_vaptab);

// A whole saturated lookup with its eleven numbers written.
void BM_consulta_liqvap(benchmark::State& estado) {
  auto c = consultas_saturacion();
  char t[11 * TEXTO_REAL_MAX];
  std::size_t i = 0;
  for (auto _ : estado) {
    const auto& q = c[i++ % c.size()];
    float r[11];
    liqvap::buscar(q.first, q.second, r);
    std::size_t n = 0;
    for (float x : r) n += texto_real(x, t + n);
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_consulta_liqvap);

// The same lookups through the library's C API (libvapor.so), each with
// its texts: the arguments checked, the floating-point environment saved,
// set and given back, the six (eleven) texts NUL-terminated.
void BM_vapor_vaptab_textos(benchmark::State& estado) {
  auto c = consultas_vapor(true);
  float e[VAPOR_VAPTAB_N];
  char t[VAPOR_VAPTAB_N][VAPOR_TEXTO_MAX];
  std::size_t i = 0;
  for (auto _ : estado) {
    const Consulta& q = c[i++ % c.size()];
    int r = vapor_vaptab_textos(q.p, q.k + 1, q.v, e, t);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_vapor_vaptab_textos);

void BM_vapor_liqvap_textos(benchmark::State& estado) {
  auto c = consultas_saturacion();
  float e[VAPOR_LIQVAP_N];
  char t[VAPOR_LIQVAP_N][VAPOR_TEXTO_MAX];
  std::size_t i = 0;
  for (auto _ : estado) {
    const auto& q = c[i++ % c.size()];
    int r = vapor_liqvap_textos(q.first + 1, q.second, e, t);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_vapor_liqvap_textos);

// A batch of 1,000 lookups, the environment set once; items are states.
void BM_vapor_vaptab_lote(benchmark::State& estado) {
  auto c = consultas_vapor(true);
  std::size_t n = 1000;
  std::vector<float> p(n), v(n), e(n * VAPOR_VAPTAB_N);
  std::vector<int> b(n), codigos(n);
  for (std::size_t j = 0; j < n; ++j) {
    const Consulta& q = c[j % c.size()];
    p[j] = q.p, b[j] = q.k + 1, v[j] = q.v;
  }
  for (auto _ : estado) {
    std::size_t r = vapor_vaptab_lote(n, p.data(), b.data(), v.data(), e.data(),
                                      codigos.data());
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(e.data());
  }
  estado.SetItemsProcessed(estado.iterations() * n);
}
BENCHMARK(BM_vapor_vaptab_lote);

// A whole session through the cycle, as the process runs it but on a memory
// console: reading the answers, the lookup, the menu, the result block and
// the repeat question, without the system calls. Items are states.
// A session that answers fewer states than it asks would time messages.
int resultados(const std::string& salida, const char* marca) {
  int n = 0;
  for (std::size_t i = salida.find(marca); i != std::string::npos;
       i = salida.find(marca, i + 1))
    ++n;
  return n;
}

template <void (*ciclo)(Consola&)>
void sesion(benchmark::State& estado, const std::string& texto, int estados,
            const char* marca) {
  for (auto _ : estado) {
    ConsolaMemoria m(texto);
    m.salida.reserve(1 << 20);
    ciclo(m.consola);
    salida_entregar(m.consola.salida);
    benchmark::DoNotOptimize(m.salida.data());
    if (resultados(m.salida, marca) != estados) {
      estado.SkipWithError("the session did not answer every state");
      break;
    }
  }
  estado.SetItemsProcessed(estado.iterations() * estados);
}

// Typed sessions of states inside both blocks (vaptab) or the column
// (liqvap), each answer but the last asking for another lookup.
std::string texto_sesion(const std::vector<std::string>& estados) {
  std::string t;
  for (std::size_t i = 0; i < estados.size(); ++i)
    t += estados[i] + (i + 1 < estados.size() ? " s\n" : " n\n");
  return t;
}

void BM_ciclo_vaptab(benchmark::State& estado) {
  std::vector<std::string> e;
  char t[96];
  for (const Consulta& q : consultas_vapor(true)) {
    std::snprintf(t, sizeof t, "%.0f %d %.9g", q.p, q.k + 1, q.v);
    e.push_back(t);
  }
  sesion<vaptab::ciclo>(estado, texto_sesion(e), static_cast<int>(e.size()), "\t v= ");
}
BENCHMARK(BM_ciclo_vaptab);

void BM_ciclo_liqvap(benchmark::State& estado) {
  std::vector<std::string> e;
  char t[96];
  for (const auto& q : consultas_saturacion()) {
    std::snprintf(t, sizeof t, "%d %.9g", q.first + 1, q.second);
    e.push_back(t);
  }
  sesion<liqvap::ciclo>(estado, texto_sesion(e), static_cast<int>(e.size()), "\t vg=  ");
}
BENCHMARK(BM_ciclo_liqvap);

}  // namespace

BENCHMARK_MAIN();
