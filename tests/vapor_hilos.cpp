// Eight threads calling the library at once, from a cold start (the first
// lookups of the process are theirs), each through the whole list of
// calls from its own starting point: every answer must be the one a
// single thread gets afterwards. Compiled as C++ against the C header; CI
// runs it under ThreadSanitizer too.
//   vapor_hilos [rounds]
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "vapor.h"

namespace {

struct Caso {
  int programa, buscada;
  float presion, valor;
};

struct Respuesta {
  int codigo;
  float estado[VAPOR_LIQVAP_N];
  char textos[VAPOR_LIQVAP_N][VAPOR_TEXTO_MAX];
};

// Rows of the tables and points between them, without a lookup: the
// threads must be the first to look up.
std::vector<Caso> casos() {
  std::vector<Caso> c;
  float a[VAPOR_LIQVAP_N], b[VAPOR_LIQVAP_N];
  for (int f = 0; f + 1 < VAPOR_VAPTAB_FILAS; f += 3) {
    vapor_tabla(VAPOR_VAPTAB, f, a);
    vapor_tabla(VAPOR_VAPTAB, f + 1, b);
    for (int k = 1; k <= 5; ++k) {
      int i = k == 1 ? 0 : k;
      c.push_back({VAPOR_VAPTAB, k, a[1], 0.5f * (a[i] + b[i])});
      c.push_back({VAPOR_VAPTAB, k, a[1] * 1.3f, a[i]});
    }
  }
  for (int f = 0; f + 1 < VAPOR_LIQVAP_FILAS; ++f) {
    vapor_tabla(VAPOR_LIQVAP, f, a);
    vapor_tabla(VAPOR_LIQVAP, f + 1, b);
    for (int k = 1; k <= 11; ++k)
      c.push_back({VAPOR_LIQVAP, k, 0, 0.25f * a[k - 1] + 0.75f * b[k - 1]});
  }
  return c;
}

void responder(const Caso& c, Respuesta& r) {
  std::memset(&r, 0, sizeof r);
  if (c.programa == VAPOR_VAPTAB) {
    r.codigo = vapor_vaptab_textos(c.presion, c.buscada, c.valor, r.estado, r.textos);
  } else {
    r.codigo = vapor_liqvap_textos(c.buscada, c.valor, r.estado, r.textos);
    // And through the batch and the reading rule, each on its own.
    int codigo;
    float e[VAPOR_LIQVAP_N];
    vapor_liqvap_lote(1, &c.buscada, &c.valor, e, &codigo);
    if (codigo != r.codigo || (codigo == VAPOR_ESTADO && std::memcmp(e, r.estado, sizeof e)))
      r.codigo = -1;
    float x;
    if (vapor_leer(r.textos[0], std::strlen(r.textos[0]), '.', &x) != VAPOR_ESTADO && !codigo)
      r.codigo = -2;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int HILOS = 8;
  int vueltas = argc > 1 ? std::atoi(argv[1]) : 3;
  std::vector<Caso> c = casos();
  std::size_t n = c.size();
  std::vector<std::vector<Respuesta>> r(HILOS, std::vector<Respuesta>(n * vueltas));
  std::atomic<int> listos{0};
  std::vector<std::thread> hilos;
  for (int h = 0; h < HILOS; ++h)
    hilos.emplace_back([&, h] {
      // All at once: each waits for the others before its first call.
      listos.fetch_add(1);
      while (listos.load() < HILOS) {
      }
      for (std::size_t j = 0; j < n * vueltas; ++j) {
        std::size_t k = (j + h * n / HILOS) % n;
        responder(c[k], r[h][j]);
      }
    });
  for (std::thread& t : hilos) t.join();

  int distintos = 0, estados = 0;
  for (std::size_t k = 0; k < n; ++k) {
    Respuesta uno;
    responder(c[k], uno);
    estados += uno.codigo == VAPOR_ESTADO;
    for (int h = 0; h < HILOS; ++h)
      for (int v = 0; v < vueltas; ++v) {
        std::size_t j = (k + n - h * n / HILOS % n) % n + v * n;
        if (std::memcmp(&r[h][j], &uno, sizeof uno) != 0 && distintos++ < 10)
          std::fprintf(stderr,
                       "vapor_hilos: thread %d, case %zu differs (status %d, alone %d)\n", h,
                       k, r[h][j].codigo, uno.codigo);
      }
  }
  if (distintos || estados < int(n) / 2) {
    std::fprintf(stderr, "vapor_hilos: %d answers differ; %d states of %zu\n", distintos,
                 estados, n);
    return 1;
  }
  std::printf("vapor_hilos: %d threads x %zu calls x %d rounds, as one thread\n", HILOS, n,
              vueltas);
  return 0;
}
