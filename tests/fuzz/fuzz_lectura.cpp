// The number and integer readers over arbitrary bytes, delivered in chunks
// of every size: each read must agree with the rules in outcome, value and
// bytes used, raise no floating-point fault, and the written form of every
// value read must be the rule's text and read back near it. A number is
// held to two references that share nothing: the rule's own arithmetic done
// exactly (the value to the bit), and the C library's correctly rounded
// strtof, where the rule promises the float nearest the decimal.
#include <fenv.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "consola_memoria.h"
#include "escribir_real.h"
#include "leer_entero.h"
#include "leer_real.h"
#include "ejemplos.h"
#include "referencia.h"
#include "texto_ref.h"

static void fallo(const char* que, const std::string& texto = "") {
  fprintf(stderr, "fuzz_lectura: %s [%.200s]\n", que, texto.c_str());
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

// The floating-point traps, only around the code under test: the
// references may overflow in their own library calls, the readers and the
// writer must not. A flag left pending would trap at once, so none is.
struct Trampas {
  Trampas() {
    feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  }
  ~Trampas() {
    fedisableexcept(FE_ALL_EXCEPT);
    feclearexcept(FE_ALL_EXCEPT);
  }
};

static bool mismos_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Up to 19 significant digits the digits are exact in extended precision,
// so the rule's only errors are the power of ten (exact up to 10^22, a few
// double roundings beyond) and one extended rounding: it gives the float
// nearest the decimal except within that distance of a halfway point.
static void contra_strtof(const LecturaRef& ref, const std::string& s, float x) {
  if (ref.cifras == 0 || ref.cifras > 19 || ref.n < -308 || ref.n > 308) return;
  long double margen = ref.n >= -22 && ref.n <= 22 ? 0x1p-62L : 0x1p-44L;
  std::string t = s.substr(ref.inicio, ref.fin - ref.inicio);
  float otra;
  float f = ref_cercano(t, margen, otra);
  if (otra != f) return;                // within a hair of halfway: either may be right
  if (std::fabs(f) == FLT_MAX) return;  // near the top the clamp decides
  if (!mismos_bits(x, f)) fallo("value is not the float nearest the decimal", t);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  comprobar_ejemplos();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  if (n == 0) return 0;
  std::size_t trozo = datos[0] % 8;  // 0: the whole input at once
  bool enteros = datos[0] & 0x80;
  std::string bruto(reinterpret_cast<const char*>(datos) + 1, n - 1);
  std::string s = limpiar_entrada(bruto);
  ConsolaMemoria m(bruto, false, false, trozo);

  std::size_t i = 0;
  for (int lectura = 0; lectura < 64; ++lectura) {
    LecturaRef ref = enteros ? ref_entero(s, i) : ref_real(s, i);
    float x = 12345.0f;
    short e = 321;
    Lectura r;
    {
      Trampas t;
      r = enteros ? leer_entero(m.consola.entrada, e) : leer_real(m.consola.entrada, x);
    }
    std::string texto = s.substr(ref.inicio, ref.fin - ref.inicio);
    if (r != ref.estado) fallo("outcome differs from the rule", texto);
    if (r == LEIDO) {
      if (enteros && e != ref.entero) fallo("integer differs from the rule", texto);
      if (!enteros && ref.regla && !mismos_bits(x, ref.real))
        fallo("value differs from the rule", texto);
      if (!enteros && !ref.regla && !mismos_bits(x, ref.real) && !mismos_bits(x, ref.otra))
        fallo("long number is not the float nearest its value", texto);
      if (!enteros) contra_strtof(ref, s, x);
      if (!enteros) {
        char t[TEXTO_REAL_MAX + 1];
        {
          Trampas trampas;
          t[texto_real(x, t)] = '\0';
        }
        if (ref_texto(x) != t) fallo("written text differs from the rule", t);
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
  if (m.lecturas_tras_fin != 0) fallo("input asked for again after its end");
  return 0;
}
