// Every finite float through the number output rule, the program's form
// against the plain step-by-step one: the same text for each. With an
// argument N, only every N-th bit pattern (a quick run). Threads share the
// patterns; the first difference is printed and the status is 1.
//   todos_los_float [PASO] [HILOS]
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "escribir_real.h"
#include "texto_real_llano.h"

static std::atomic<std::uint64_t> diferencias{0};
static std::atomic<std::uint64_t> probados{0};

static void recorrer(std::uint64_t desde, std::uint64_t hasta, std::uint64_t paso) {
  std::uint64_t n = 0;
  for (std::uint64_t b = desde; b < hasta; b += paso) {
    std::uint32_t bits = static_cast<std::uint32_t>(b);
    if ((bits & 0x7F800000u) == 0x7F800000u) continue;  // infinities, NaNs
    float x;
    std::memcpy(&x, &bits, sizeof x);
    char a[TEXTO_REAL_MAX], c[TEXTO_REAL_MAX];
    std::size_t na = texto_real(x, a), nc = texto_real_llano(x, c);
    ++n;
    if (na != nc || std::memcmp(a, c, na) != 0) {
      if (diferencias++ == 0)
        std::printf("0x%08x: %.*s, step by step %.*s\n", bits, static_cast<int>(na), a,
                    static_cast<int>(nc), c);
    }
  }
  probados += n;
}

int main(int argc, char** argv) {
  std::uint64_t paso = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
  unsigned hilos = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2]))
                            : std::thread::hardware_concurrency();
  if (paso == 0) paso = 1;
  if (hilos == 0) hilos = 1;
  const std::uint64_t total = std::uint64_t{1} << 32;
  std::uint64_t trozo = (total / hilos + paso - 1) / paso * paso;
  std::vector<std::thread> t;
  for (unsigned h = 0; h < hilos; ++h) {
    std::uint64_t desde = h * trozo, hasta = desde + trozo < total ? desde + trozo : total;
    if (desde < hasta) t.emplace_back(recorrer, desde, hasta, paso);
  }
  for (auto& h : t) h.join();
  std::printf("todos_los_float: %llu floats, %llu differences\n",
              static_cast<unsigned long long>(probados.load()),
              static_cast<unsigned long long>(diferencias.load()));
  return diferencias == 0 ? 0 : 1;
}
