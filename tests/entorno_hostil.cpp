// The lookups of both programs, the number texts and the reading rule as a
// library calls them, inside entorno_entrar and entorno_salir, under each
// environment a host may have set: every result must have the bits it has
// in the plain environment, the host's environment must come back bit for
// bit, and no fault may be reported. With "hilos" eight threads run the
// same calls at once, each under another hostile environment, starting
// with no slopes kept, so that the slots are filled while others read them
// (with the software type); run under ThreadSanitizer by CI.
//
// A plain program, not a GoogleTest suite, so that the cross builds (which
// have no GoogleTest) run it too: under qemu for aarch64, under wine for
// Windows, whose threads start with 53-bit precision.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
// MinGW's win32 thread model has no std::thread: there the threads are left
// out, and the hostile environments run in the one thread.
#if !defined(__GLIBCXX__) || defined(_GLIBCXX_HAS_GTHREADS)
#include <thread>
#define HAY_HILOS 1
#endif

#include "entorno.h"
#include "entrada.h"
#include "escribir_real.h"
#include "ext80.h"
#include "leer_real.h"
#include "liqvap.h"
#include "vaptab.h"

namespace {

// ------------------------------------------------------------ the host

// The whole environment a host can see. On x86 the status word's condition
// codes are left out: they carry nothing from one instruction to the next.
struct Host {
  unsigned control = 0, estado = 0, mxcsr = 0;  // x86
  std::uint64_t fpcr = 0, fpsr = 0;             // aarch64
  unsigned ext_excepciones = 0, ext_trampas = 0;
  bool operator==(const Host& o) const {
    return control == o.control && estado == o.estado && mxcsr == o.mxcsr && fpcr == o.fpcr &&
           fpsr == o.fpsr && ext_excepciones == o.ext_excepciones &&
           ext_trampas == o.ext_trampas;
  }
};

#if defined(__x86_64__) || defined(__i386__)
struct EntornoX87 {
  unsigned control, estado, resto[5];
};
Host leer_host() {
  Host h;
  unsigned short c, s;
  __asm__ volatile("fnstcw %0\n\tfnstsw %1" : "=m"(c), "=m"(s));
  h.control = c;
  h.estado = s & 0xB8FFu;
  __asm__ volatile("stmxcsr %0" : "=m"(h.mxcsr));
  return h;
}
void poner_host(const Host& h) {
  EntornoX87 x;
  __asm__ volatile("fnstenv %0" : "=m"(x));
  x.control = (x.control & 0xFFFF0000u) | h.control;
  x.estado = (x.estado & 0xFFFF0000u) | h.estado;
  __asm__ volatile("fldenv %0" : : "m"(x) : "memory");
  __asm__ volatile("ldmxcsr %0" : : "m"(h.mxcsr) : "memory");
}
#elif defined(__aarch64__)
Host leer_host() {
  Host h;
  __asm__ volatile("mrs %0, fpcr\n\tmrs %1, fpsr" : "=r"(h.fpcr), "=r"(h.fpsr));
  return h;
}
void poner_host(const Host& h) {
  __asm__ volatile("msr fpcr, %0\n\tmsr fpsr, %1" : : "r"(h.fpcr), "r"(h.fpsr) : "memory");
}
#else
Host leer_host() { return Host(); }
void poner_host(const Host&) {}
#endif

#if defined(EXTENDIDO_SOFTWARE)
Host con_ext80(Host h) {
  h.ext_excepciones = ext80_excepciones;
  h.ext_trampas = ext80_trampas;
  return h;
}
void poner_ext80(const Host& h) {
  ext80_excepciones = h.ext_excepciones;
  ext80_trampas = h.ext_trampas;
}
[[noreturn]] void atrapado(unsigned excepcion) {
  std::printf("FAIL: the software type trapped (0x%x) inside the guard\n", excepcion);
  std::fflush(stdout);
  std::_Exit(1);
}
void atrapar() { ext80_al_atrapar = atrapado; }
#else
void atrapar() {}
Host con_ext80(Host h) { return h; }
void poner_ext80(const Host&) {}
#endif

Host leer() { return con_ext80(leer_host()); }
void poner(const Host& h) {
  poner_host(h);
  poner_ext80(h);
}

// The environment the process started with.
Host llano;

struct Hostil {
  const char* nombre;
  Host host;
};

// Each hostile environment, from the plain one the process starts with.
std::vector<Hostil> hostiles() {
  std::vector<Hostil> r;
  auto con = [&](const char* nombre, auto cambiar) {
    Host h = llano;
    cambiar(h);
    r.push_back({nombre, h});
  };
#if defined(__x86_64__) || defined(__i386__)
  con("53-bit precision", [](Host& h) { h.control = (h.control & ~0x0300u) | 0x0200u; });
  con("downward", [](Host& h) {
    h.control = (h.control & ~0x0C00u) | 0x0400u;
    h.mxcsr = (h.mxcsr & ~0x6000u) | 0x2000u;
  });
  con("upward", [](Host& h) {
    h.control = (h.control & ~0x0C00u) | 0x0800u;
    h.mxcsr = (h.mxcsr & ~0x6000u) | 0x4000u;
  });
  con("toward zero, 24-bit", [](Host& h) { h.control = (h.control & ~0x0F00u) | 0x0C00u; });
  con("FZ and DAZ", [](Host& h) { h.mxcsr |= 0x8040u; });
  con("traps unmasked", [](Host& h) {
    h.control &= ~0x000Du;
    h.mxcsr &= ~(0x000Du << 7);
  });
  con("every trap unmasked", [](Host& h) {
    h.control &= ~0x003Fu;
    h.mxcsr &= ~(0x003Fu << 7);
  });
  con("flags set", [](Host& h) {
    h.estado |= 0x003Du;
    h.mxcsr |= 0x003Fu;
  });
  // Only flags that say no fault: kept through a call that raises no
  // other, given back exactly when it raises another (inexact, here).
  con("inexact set", [](Host& h) {
    h.estado |= 0x0020u;
    h.mxcsr |= 0x0020u;
  });
  con("underflow set", [](Host& h) {
    h.estado |= 0x0010u;
    h.mxcsr |= 0x0010u;
  });
#elif defined(__aarch64__)
  con("downward", [](Host& h) { h.fpcr = (h.fpcr & ~(3ull << 22)) | (2ull << 22); });
  con("upward", [](Host& h) { h.fpcr = (h.fpcr & ~(3ull << 22)) | (1ull << 22); });
  con("toward zero", [](Host& h) { h.fpcr |= 3ull << 22; });
  con("FZ", [](Host& h) { h.fpcr |= 1ull << 24; });
  con("default NaN", [](Host& h) { h.fpcr |= 1ull << 25; });
  con("flags set", [](Host& h) { h.fpsr |= 0x9Fu; });
#endif
#if defined(EXTENDIDO_SOFTWARE)
  con("ext80 traps",
      [](Host& h) { h.ext_trampas = EXT80_INVALIDA | EXT80_DIVISION_CERO | EXT80_DESBORDE; });
  con("ext80 flags set", [](Host& h) { h.ext_excepciones = 0x3Du; });
#endif
  return r;
}

// ------------------------------------------------------------ the calls

enum Tipo { VAPTAB, LIQVAP, TEXTO, LEER };

struct Consulta {
  Tipo tipo;
  int k;
  float p, v;
  char texto[48];
};

struct Resultado {
  int estado;
  std::uint32_t bits[11];
  char texto[TEXTO_REAL_MAX + 1];
  bool operator==(const Resultado& o) const {
    return estado == o.estado && std::memcmp(bits, o.bits, sizeof bits) == 0 &&
           std::memcmp(texto, o.texto, sizeof texto) == 0;
  }
};

std::uint32_t bits_de(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

std::size_t sin_mas(void*, unsigned char*, std::size_t) { return 0; }

Resultado calcular(const Consulta& c) {
  Resultado r;
  std::memset(&r, 0, sizeof r);
  float f[11];
  switch (c.tipo) {
    case VAPTAB: {
      char bandera;
      int marca;
      r.estado = vaptab::colocar(c.p, bandera, marca) ? 1 : 0;
      if (r.estado && vaptab::consultar(bandera, marca, c.k, c.v, c.p, f)) {
        r.estado = 2;
        for (int n = 0; n < 5; ++n) r.bits[n] = bits_de(f[n]);
      }
      break;
    }
    case LIQVAP:
      if (liqvap::buscar(c.k, c.v, f)) {
        r.estado = 1;
        for (int n = 0; n < 11; ++n) r.bits[n] = bits_de(f[n]);
      }
      break;
    case TEXTO:
      r.estado = static_cast<int>(texto_real(c.v, r.texto));
      break;
    case LEER: {
      static thread_local Entrada in;
      entrada_iniciar(in, sin_mas, nullptr, nullptr);
      entrada_cargar(in, c.texto, std::strlen(c.texto));
      float x = 7;
      r.estado = leer_real(in, x);
      r.bits[0] = bits_de(x);
      break;
    }
  }
  return r;
}

// A call as the library makes it, with the host's environment compared
// around it. Only integer work between setting the host and the call.
bool llamar(const Consulta& c, std::size_t i, const Host& host, Resultado& r,
            const char* donde, int& malos) {
  poner(host);
  Entorno e;
  entorno_entrar(e);
  r = calcular(c);
  bool fallo = entorno_salir(e);
  Host despues = leer();
  poner(llano);  // a known state for the report and the next call
  if (!(despues == host) || fallo) {
    if (malos++ >= 3) return false;  // the first few say enough
    std::printf(
        "FAIL (%s): query %d of type %d: %s; host before: control %04x status %04x "
        "mxcsr %08x fpcr %llx fpsr %llx ext80 %x/%x, after: control %04x status %04x "
        "mxcsr %08x fpcr %llx fpsr %llx ext80 %x/%x\n",
        donde, static_cast<int>(i), c.tipo,
        fallo ? "a fault reported" : "the environment changed", host.control, host.estado,
        host.mxcsr, (unsigned long long)host.fpcr, (unsigned long long)host.fpsr,
        host.ext_excepciones, host.ext_trampas, despues.control, despues.estado,
        despues.mxcsr, (unsigned long long)despues.fpcr, (unsigned long long)despues.fpsr,
        despues.ext_excepciones, despues.ext_trampas);
    return false;
  }
  return true;
}

// A fixed mixture: pressures across the table and beyond it (block
// pressures exactly among them), values across each column and past its
// ends, floats of every size for the texts, and numbers typed with many
// digits and large exponents, which the reading rule scales by powers of
// ten in double.
std::vector<Consulta> consultas(int n) {
  std::uint64_t s = 0x9E3779B97F4A7C15ull;
  auto azar = [&s]() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  };
  auto entre = [&](float a, float b) {
    return a + (b - a) * static_cast<float>(azar() % 1000001) / 1000000.0f;
  };
  std::vector<Consulta> r;
  for (int i = 0; i < n; ++i) {
    Consulta c;
    std::memset(&c, 0, sizeof c);
    c.tipo = static_cast<Tipo>(i % 4);
    switch (c.tipo) {
      case VAPTAB: {
        int b = static_cast<int>(azar() % vaptab::BLOQUES);
        c.k = static_cast<int>(azar() % vaptab::PROPIEDADES);
        c.p = azar() % 8 == 0 ? vaptab::etiq[b] : entre(5000.0f, 33e6f);
        int m = b * vaptab::PROPIEDADES + c.k;
        float lo = vaptab::data[0][m], hi = vaptab::data[vaptab::FILAS - 1][m];
        c.v = entre(lo - (hi - lo) / 20, hi + (hi - lo) / 20);
        break;
      }
      case LIQVAP: {
        c.k = static_cast<int>(azar() % liqvap::COLUMNAS);
        float a = liqvap::data[0][c.k], b = liqvap::data[liqvap::FILAS - 1][c.k];
        c.v = azar() % 8 == 0 ? liqvap::data[azar() % liqvap::FILAS][c.k] : entre(a, b);
        break;
      }
      case TEXTO: {
        std::uint32_t b = static_cast<std::uint32_t>(azar());
        if ((b & 0x7F800000u) == 0x7F800000u) b &= 0xBFFFFFFFu;  // finite
        std::memcpy(&c.v, &b, 4);
        break;
      }
      case LEER: {
        int cifras = 1 + static_cast<int>(azar() % 30), punto = static_cast<int>(azar() % 32);
        char* t = c.texto;
        if (azar() % 4 == 0) *t++ = '-';
        for (int d = 0; d < cifras; ++d) {
          if (d == punto) *t++ = '.';
          *t++ = static_cast<char>('0' + azar() % 10);
        }
        if (azar() % 2) t += std::sprintf(t, "e%d", static_cast<int>(azar() % 121) - 60);
        *t++ = '\n';
        break;
      }
    }
    r.push_back(c);
  }
  return r;
}

int comparar(const std::vector<Resultado>& obtenidos, const std::vector<Resultado>& esperados,
             const char* donde) {
  int malos = 0;
  for (std::size_t i = 0; i < esperados.size(); ++i)
    if (!(obtenidos[i] == esperados[i]) && malos++ == 0)
      std::printf("FAIL (%s): query %zu differs from the plain environment's\n", donde, i);
  return malos;
}

}  // namespace

int main(int argc, char** argv) {
  atrapar();
  bool hilos = argc > 1 && std::strcmp(argv[1], "hilos") == 0;
  const std::vector<Consulta> cs = consultas(4000);
  llano = leer();
  const std::vector<Hostil> hs = hostiles();
  int malos = 0;

  // The threads first, while no slope is kept yet; their results are
  // compared with the plain environment's afterwards.
  constexpr int HILOS = 8;
  std::vector<std::vector<Resultado>> de_hilo(HILOS, std::vector<Resultado>(cs.size()));
  if (hilos) {
#if defined(HAY_HILOS)
    std::vector<std::thread> ts;
    std::vector<int> fallos(HILOS, 0);
    for (int t = 0; t < HILOS; ++t)
      ts.emplace_back([&, t] {
        atrapar();
        Host h = hs.empty() ? llano : hs[t % hs.size()].host;
        for (std::size_t i = 0; i < cs.size(); ++i)
          llamar(cs[i], i, h, de_hilo[t][i], "thread", fallos[t]);
      });
    for (auto& t : ts) t.join();
    for (int f : fallos) malos += f;
#else
    std::printf("no threads in this build\n");
    return 1;
#endif
  }

  std::vector<Resultado> esperados(cs.size());
  for (std::size_t i = 0; i < cs.size(); ++i)
    llamar(cs[i], i, llano, esperados[i], "plain", malos);

  if (hilos) {
    for (int t = 0; t < HILOS; ++t) malos += comparar(de_hilo[t], esperados, "thread");
    std::printf("%d threads, %zu calls each\n", HILOS, cs.size());
  } else {
    std::vector<Resultado> obtenidos(cs.size());
    for (const Hostil& h : hs) {
      int antes = malos;
      malos = 0;
      for (std::size_t i = 0; i < cs.size(); ++i)
        llamar(cs[i], i, h.host, obtenidos[i], h.nombre, malos);
      malos += comparar(obtenidos, esperados, h.nombre);
      std::printf("%-20s %s\n", h.nombre,
                  malos == 0 ? "same bits, environment kept" : "FAILED");
      malos += antes;
    }
  }
  // A state of each program must have been found, or nothing was compared.
  int vaptab_estados = 0, liqvap_estados = 0;
  for (std::size_t i = 0; i < cs.size(); ++i) {
    vaptab_estados += cs[i].tipo == VAPTAB && esperados[i].estado == 2;
    liqvap_estados += cs[i].tipo == LIQVAP && esperados[i].estado == 1;
  }
  std::printf("%zu calls; %d vaptab states, %d liqvap states\n", cs.size(), vaptab_estados,
              liqvap_estados);
  if (vaptab_estados < 100 || liqvap_estados < 100) ++malos;
  std::printf("%s\n", malos ? "FAILED" : "passed");
  return malos ? 1 : 0;
}
