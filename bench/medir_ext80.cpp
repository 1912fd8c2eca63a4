// Cost of one extended-precision operation in software next to the x87's,
// on the kind of operands the lookups meet: normal values of a few binades
// around one, with full significands (so every operation rounds).
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "ext80.h"

namespace {

// A power of two, so wrapping the unsigned index is a cheap mask inside the timed loops.
constexpr std::size_t N = 1024;  // operand pairs, cycled through

struct Operandos {
  std::vector<ext80> a, b;
  std::vector<float> f;
  std::vector<std::int32_t> i;
};

// Built on the first call and then shared. The fixed seed gives the software and x87 loops the
// same operands on every run.
const Operandos& operandos() {
  static Operandos o = [] {
    Operandos r;
    std::mt19937_64 azar(80);
    for (std::size_t k = 0; k < N; ++k) {
      for (auto* v : {&r.a, &r.b}) {
        // The remainder runs from 0 to 40, so the biased exponent runs from 16363 to 16403, which
        // puts magnitudes from 2^-20 up to just under 2^21.
        std::uint16_t e = std::uint16_t(16383 - 20 + int(azar() % 41));
        // The top bit of the 16-bit field is the sign; about half of the operands are negative.
        if (azar() & 1) e |= 0x8000;
        // The shift binds before the OR, so bit 63, the explicit integer bit, is always set.
        // Without it the x87 would reject the operand as an unnormal instead of computing with it.
        v->push_back({azar() | 1ull << 63, e});
      }
      r.f.push_back(std::uniform_real_distribution<float>(-5000.0f, 5000.0f)(azar));
      // Keeps the low 32 bits of the draw, so the integers cover the whole signed range.
      r.i.push_back(std::int32_t(azar()));
    }
    return r;
  }();
  return o;
}

// The operation is a template argument, so each instance names its function directly and the loop
// carries no call through a run-time pointer.
template <ext80 (*OP)(ext80, ext80)>
void BM_software(benchmark::State& estado) {
  // Fetched before the loop, so that building the operands is never timed.
  const Operandos& o = operandos();
  std::size_t k = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(OP(o.a[k], o.b[k]));
    k = (k + 1) % N;
  }
}
BENCHMARK_TEMPLATE(BM_software, ext80_sumar)->Name("software/sumar");
BENCHMARK_TEMPLATE(BM_software, ext80_restar)->Name("software/restar");
BENCHMARK_TEMPLATE(BM_software, ext80_multiplicar)->Name("software/multiplicar");
BENCHMARK_TEMPLATE(BM_software, ext80_dividir)->Name("software/dividir");

void BM_software_menor(benchmark::State& estado) {
  const Operandos& o = operandos();
  std::size_t k = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(ext80_menor(o.a[k], o.b[k]));
    k = (k + 1) % N;
  }
}
BENCHMARK(BM_software_menor)->Name("software/menor");

void BM_software_de_float(benchmark::State& estado) {
  const Operandos& o = operandos();
  std::size_t k = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(ext80_de_float(o.f[k]));
    k = (k + 1) % N;
  }
}
BENCHMARK(BM_software_de_float)->Name("software/de_float");

void BM_software_de_entero(benchmark::State& estado) {
  const Operandos& o = operandos();
  std::size_t k = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(ext80_de_entero(o.i[k]));
    k = (k + 1) % N;
  }
}
BENCHMARK(BM_software_de_entero)->Name("software/de_entero");

void BM_software_a_float(benchmark::State& estado) {
  const Operandos& o = operandos();
  std::size_t k = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(ext80_a_float(o.a[k]));
    k = (k + 1) % N;
  }
}
BENCHMARK(BM_software_a_float)->Name("software/a_float");

void BM_software_truncar(benchmark::State& estado) {
  const Operandos& o = operandos();
  std::size_t k = 0;
  for (auto _ : estado) {
    // The operands stay below 2^21 = 2097152 in magnitude, so the truncated value fits an int here
    // and in the x87 cast.
    benchmark::DoNotOptimize(ext80_truncar(o.a[k]));
    k = (k + 1) % N;
  }
}
BENCHMARK(BM_software_truncar)->Name("software/truncar");

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64

// The same operands as x87 values.
struct Hardware {
  std::vector<long double> a, b;
};
const Hardware& hardware() {
  static Hardware h = [] {
    Hardware r;
    const Operandos& o = operandos();
    for (std::size_t k = 0; k < N; ++k) {
      // Only ten bytes are copied below, while a long double takes 12 or 16; starting from zero
      // leaves no byte unset.
      long double x = 0, y = 0;
      std::memcpy(&x, &o.a[k].signif, 8);
      // On little-endian x86 the significand fills bytes 0 to 7, and the sign with the exponent
      // bytes 8 and 9.
      std::memcpy(reinterpret_cast<char*>(&x) + 8, &o.a[k].signexp, 2);
      std::memcpy(&y, &o.b[k].signif, 8);
      std::memcpy(reinterpret_cast<char*>(&y) + 8, &o.b[k].signexp, 2);
      r.a.push_back(x);
      r.b.push_back(y);
    }
    return r;
  }();
  return h;
}

// EXPR is pasted into the loop, so it must use the names h, o and k declared here. The void casts
// quiet the warning for whichever of h and o it leaves unused.
#define X87(NOMBRE, EXPR)                          \
  void BM_x87_##NOMBRE(benchmark::State& estado) { \
    const Hardware& h = hardware();                \
    const Operandos& o = operandos();              \
    (void)h, (void)o;                              \
    std::size_t k = 0;                             \
    for (auto _ : estado) {                        \
      benchmark::DoNotOptimize(EXPR);              \
      k = (k + 1) % N;                             \
    }                                              \
  }                                                \
  BENCHMARK(BM_x87_##NOMBRE)->Name("x87/" #NOMBRE);

// Registered as x87/sumar, to be read beside software/sumar: both loops index and wrap alike, so
// the difference is the operation.
X87(sumar, h.a[k] + h.b[k])
X87(restar, h.a[k] - h.b[k])
X87(multiplicar, h.a[k] * h.b[k])
X87(dividir, h.a[k] / h.b[k])
X87(menor, h.a[k] < h.b[k])
X87(de_float, static_cast<long double>(o.f[k]))
X87(de_entero, static_cast<long double>(o.i[k]))
X87(a_float, static_cast<float>(h.a[k]))
X87(truncar, static_cast<int>(h.a[k]))

#endif

}  // namespace

BENCHMARK_MAIN();
