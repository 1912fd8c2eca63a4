/*
 * Writes a float as decimal text: scales it to a mantissa and exponent, adds half a unit of the
 * last place kept, then takes digits off the mantissa. The form, fixed or exponent, is chosen
 * before rounding and sets that place. No NUL is written; the length is returned.
 */
#include "texto_real_llano.h"

#include <cstdint>
#include <cstring>

#include "extendido.h"
#include "potencia10.h"

// Indexed by the decimals of m kept: E = -4 in fixed form keeps two, hence 5e-3.
static const double redondeo[13] = {
    0, 0, 5e-3, 5e-4, 5e-5, 5e-6, 5e-7, 5e-8, 5e-9, 5e-10, 5e-11, 5e-12, 5e-13,
};

static int exponente_binario(float x) {
  std::uint32_t b;
  std::memcpy(&b, &x, sizeof b);
  int campo = (b >> 23) & 0xFF;
  if (campo != 0) return campo - 127;
  // Subnormals: each significant bit adds one, so m = 1 gives -149.
  int e = -150;
  for (std::uint32_t m = b & 0x7FFFFF; m != 0; m >>= 1) ++e;
  return e;
}

static char cifra(ext& m) {
  int d = truncar(m);
  m = (m - ext(d)) * ext(10);
  return static_cast<char>('0' + d);
}

static std::size_t quitar_ceros(char* out, std::size_t n, std::size_t punto) {
  while (n > punto + 1 && out[n - 1] == '0') --n;
  // Integer zeros stay: "100.000000" becomes "100".
  if (n == punto + 1) --n;
  return n;
}

std::size_t texto_real_llano(float xf, char* out) {
  std::size_t n = 0;
  if (xf == 0) {
    out[n++] = '0';
    return n;
  }
  ext x = xf;
  if (x < ext(0)) {
    out[n++] = '-';
    x = -x;
  }
  // The decimal exponent estimate spelt out again, on purpose: this is the
  // reference the program's own is checked against.
  int E = exponente_binario(xf) * 2466 / 8192;
  ext m = x;
  if (E > 0) m = x / potencia10<ext>(E);
  if (E < 0) m = x * potencia10<ext>(-E);
  // The estimate truncates toward zero, so a negative E may be one too high.
  if (m < ext(1)) {
    m = m * ext(10);
    E = E - 1;
  }
  bool fija = E >= -4 && E <= 6;
  m = m + ext(redondeo[fija ? E + 6 : 6]);
  // 12000000, estimated at E = 6, becomes 7 here yet stays fixed, with eight integer digits.
  if (m >= ext(10)) {
    m = m / ext(10);
    E = E + 1;
  }
  std::size_t punto;
  if (fija) {
    int ceros = 0;
    if (E >= 0) {
      for (int i = 0; i <= E; ++i) out[n++] = cifra(m);
    } else {
      out[n++] = '0';
      ceros = -E - 1;
    }
    punto = n;
    out[n++] = '.';
    for (int i = 0; i < 6; ++i) out[n++] = i < ceros ? '0' : cifra(m);
    return quitar_ceros(out, n, punto);
  }
  out[n++] = cifra(m);
  punto = n;
  out[n++] = '.';
  for (int i = 0; i < 6; ++i) out[n++] = cifra(m);
  n = quitar_ceros(out, n, punto);
  out[n++] = 'e';
  out[n++] = E < 0 ? '-' : '+';
  int a = E < 0 ? -E : E;
  if (a >= 100) out[n++] = static_cast<char>('0' + a / 100);
  out[n++] = static_cast<char>('0' + a / 10 % 10);
  out[n++] = static_cast<char>('0' + a % 10);
  return n;
}
