// The number and integer readers over arbitrary bytes, delivered in chunks
// of every size: each read must agree with the plain rules in outcome,
// value (to the bit) and bytes used, raise no floating-point fault, and the
// written form of every value read must read back near it.
#include <fenv.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../consola_memoria.h"
#include "escribir_real.h"
#include "leer_entero.h"
#include "leer_real.h"
#include "referencia.h"

static void fallo(const char* que) {
  fprintf(stderr, "fuzz_lectura: %s\n", que);
  abort();
}

// How far from x a six-place text may read back: half the last place in
// fixed notation; in scientific notation a whole last place, since between
// a power of ten and the next power of two (1e19 <= x < 2^64, say) the
// rule's rounding term lands one place further down and the last digit
// shown is truncated (1.29283194e19 is written 1.292831e+19).
static bool cerca(float x, const char* texto) {
  double y = strtod(texto, nullptr);
  double ax = std::fabs((double)x);
  bool cientifica = std::strchr(texto, 'e') != nullptr;
  double tolerancia = cientifica ? ax * 1.1e-6 : 5.1e-7 + ax * 1e-15;
  return std::fabs(y - (double)x) <= tolerancia;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  if (n == 0) return 0;
  std::size_t trozo = datos[0] % 8;  // 0: the whole input at once
  bool enteros = datos[0] & 0x80;
  std::string bruto(reinterpret_cast<const char*>(datos) + 1, n - 1);
  std::string s = limpiar_entrada(bruto);
  ConsolaMemoria m(bruto, false, false, trozo);

  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  std::size_t i = 0;
  for (int lectura = 0; lectura < 64; ++lectura) {
    LecturaRef ref = enteros ? ref_entero(s, i) : ref_real(s, i);
    float x = 12345.0f;
    short e = 321;
    Lectura r = enteros ? leer_entero(m.consola.entrada, e)
                        : leer_real(m.consola.entrada, x);
    if (r != ref.estado) fallo("outcome differs from the rule");
    if (r == LEIDO) {
      if (enteros && e != ref.entero) fallo("integer differs from the rule");
      if (!enteros && std::memcmp(&x, &ref.real, sizeof x) != 0)
        fallo("value differs from the rule");
      if (!enteros) {
        char t[TEXTO_REAL_MAX + 1];
        t[texto_real(x, t)] = '\0';
        if (!cerca(x, t)) {
          fprintf(stderr, "%.9g written %s\n", x, t);
          fallo("written text does not read back near the value");
        }
      }
    } else if (x != 12345.0f || e != 321) {
      fallo("a failed read changed its variable");
    }
    if (r == FIN) break;
    i = ref.fin;
    if (r == FALLO) {
      // As the dialogues do: reset and drop the rest of the line.
      entrada_reiniciar(m.consola.entrada);
      entrada_descartar_linea(m.consola.entrada);
      std::size_t f = s.find('\n', i);
      i = f == std::string::npos ? s.size() : f + 1;
    }
  }
  fedisableexcept(FE_ALL_EXCEPT);
  feclearexcept(FE_ALL_EXCEPT);
  if (m.lecturas_tras_fin != 0) fallo("input asked for again after its end");
  return 0;
}
