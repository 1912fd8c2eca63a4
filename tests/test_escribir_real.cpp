// The number output rule: six places after the point, trailing zeros
// dropped, scientific notation outside the fixed range.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <string>

#include "escribir_real.h"
#include "extendido.h"
#include "potencia10.h"
#include "texto_real_llano.h"

static std::string texto(float x) {
  char b[TEXTO_REAL_MAX];
  return std::string(b, texto_real(x, b));
}

struct CasoSalida {
  float valor;
  const char* escrito;
};

// Each group guards one step of the rule; a row names the value it fails on.
TEST(NumeroSalida, ValoresTabulados) {
  const CasoSalida casos[] = {
      // Zero, of either sign, is written alone.
      {0.0f, "0"},
      {-0.0f, "0"},
      // Fixed notation: up to six places, trailing zeros and a bare point
      // dropped, the sign written once.
      {23739.0f, "23739"},
      {8.3304f, "8.3304"},
      {28675.5f, "28675.5"},
      {-0.03f, "-0.03"},
      {0.00771f, "0.00771"},
      {1.0f, "1"},
      {10.0f, "10"},
      {15.0f, "15"},
      {100.0f, "100"},
      {1024.0f, "1024"},
      {0.5f, "0.5"},
      // The six places are the float's own value, not the decimal typed:
      // table entries that show their binary neighbour.
      {2567.4f, "2567.399902"},
      {374.14f, "374.140015"},
      {117.16229248046875f, "117.162292"},
      {999999.9375f, "999999.9375"},
      // Halfway at the sixth place: the rule's rounding term in extended
      // precision decides, so equal ties go either way.
      {21628.0078125f, "21628.007812"},
      {16384.0078125f, "16384.007813"},
      {16384.0234375f, "16384.023437"},
      // The rounding carries into a new leading digit.
      {0.9999999f, "1"},
      // The lower end of fixed notation: places past the sixth are cut, and
      // 0.0001f, just below 10^-4, is already scientific.
      {0.000123456f, "0.000123"},
      {0.0001f, "1e-04"},
      {0.00001f, "1e-05"},
      // The upper end: the decimal exponent comes from the binary one, so
      // fixed notation reaches 2^24 - 1, past 10^7, and 2^24 is scientific.
      {10000000.0f, "10000000"},
      {15000000.0f, "15000000"},
      {16777215.0f, "16777215"},
      {16777216.0f, "1.677722e+07"},
      // Scientific notation: seven digits at most, trailing zeros dropped,
      // a two-digit exponent with its sign; integers below 2^64 and the
      // largest floats.
      {18650000.0f, "1.865e+07"},
      {22090000.0f, "2.209e+07"},
      {32000000.0f, "3.2e+07"},
      {1e20f, "1e+20"},
      {FLT_MAX, "3.402823e+38"},
      {-FLT_MAX, "-3.402823e+38"},
      {-5.551115123125783e-17f, "-5.551115e-17"},
      // Subnormal floats: their binary exponent from the leading set bit.
      {1e-40f, "9.999946e-41"},
      {FLT_TRUE_MIN, "1.401298e-45"},
  };
  for (const auto& c : casos) EXPECT_EQ(texto(c.valor), c.escrito) << "value " << c.valor;
}

// Fixed notation holds exactly for 10^-4 < |x| < 2^24: the float nearest
// 10^-4 lies below it, so the first fixed one is the float after it; the
// last is 2^24 - 1. The floats on either side of each end, both signs,
// and a stretch of them beyond, in case one end moved by a few places.
TEST(NumeroSalida, BordesDeLaNotacionFija) {
  auto fija = [](float x) { return texto(x).find('e') == std::string::npos; };
  const float primera = std::nextafter(0.0001f, 1.0f), ultima = 16777215.0f;
  EXPECT_LT(0.0001f, 1e-4) << "0.0001f must lie below 10^-4";
  EXPECT_EQ(texto(primera), "0.0001");
  EXPECT_EQ(texto(0.0001f), "1e-04");
  EXPECT_EQ(texto(ultima), "16777215");
  EXPECT_EQ(texto(16777216.0f), "1.677722e+07");
  for (float signo : {1.0f, -1.0f}) {
    float dentro_bajo = signo * primera, fuera_bajo = signo * primera;
    float dentro_alto = signo * ultima, fuera_alto = signo * ultima;
    for (int i = 0; i < 1000; ++i) {
      fuera_bajo = std::nextafter(fuera_bajo, 0.0f);
      fuera_alto = std::nextafter(fuera_alto, signo * FLT_MAX);
      EXPECT_TRUE(fija(dentro_bajo)) << texto(dentro_bajo);
      EXPECT_TRUE(fija(dentro_alto)) << texto(dentro_alto);
      EXPECT_FALSE(fija(fuera_bajo)) << texto(fuera_bajo);
      EXPECT_FALSE(fija(fuera_alto)) << texto(fuera_alto);
      dentro_bajo = std::nextafter(dentro_bajo, signo);
      dentro_alto = std::nextafter(dentro_alto, 0.0f);
    }
  }
}

// Every float of a few binades written and checked against the six-place
// rounding of its exact value: the text never strays by more than the last
// place, whatever the exponent estimate and scaling did.
TEST(NumeroSalida, FijaCercaDelValorExacto) {
  for (float x : {3.0f, 0.07f, 123.456f, 6543.21f, 99999.0f, 1234567.0f}) {
    for (int i = 0; i < 2000; ++i) {
      x = std::nextafter(x, FLT_MAX);
      double leido = std::stod(texto(x));
      EXPECT_NEAR(leido, x, 0.5000001e-6 + 1e-15 * x) << texto(x);
    }
  }
}

// The digits come from an integer loop that holds m exactly; they must be
// the very digits of the plain steps in extended precision (truncate, take
// away, times ten), for floats of every binade: here every 4099th bit
// pattern, and all of them in CI (todos_los_float).
TEST(NumeroSalida, CifrasComoLosPasosExtendidos) {
  int diferencias = 0;
  for (std::uint64_t b = 0; b < (std::uint64_t{1} << 32); b += 4099) {
    std::uint32_t bits = static_cast<std::uint32_t>(b);
    if ((bits & 0x7F800000u) == 0x7F800000u) continue;
    float x;
    std::memcpy(&x, &bits, sizeof x);
    char a[TEXTO_REAL_MAX], c[TEXTO_REAL_MAX];
    std::string nuevo(a, texto_real(x, a)), llano(c, texto_real_llano(x, c));
    if (nuevo != llano && ++diferencias <= 5)
      ADD_FAILURE() << std::hex << "0x" << bits << ": " << nuevo << " vs " << llano;
  }
  EXPECT_EQ(diferencias, 0);
}

// The powers of ten the text is scaled by are built in integers; they must
// be the extended type's square-and-multiply powers bit for bit, the
// rounded ones from 10^28 on above all, which no decimal table gives.
TEST(NumeroSalida, PotenciasComoElTipoExtendido) {
  for (int n = 0; n <= 44; ++n) {
    std::uint64_t s;
    int e;
    potencia10_redondeada(n, s, e);
    ext80 b = bits(potencia10<ext>(static_cast<unsigned>(n)));
    EXPECT_EQ(s, b.signif) << "10^" << n;
    EXPECT_EQ(e, (b.signexp & 0x7FFF) - 16383) << "10^" << n;
  }
}
