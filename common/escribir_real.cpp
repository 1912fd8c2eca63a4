#include "escribir_real.h"

#include <cstdint>
#include <cstring>

#include "extendido.h"
#include "potencia10.h"

// R(k): the double nearest to 5 x 10^-(k+1), carried in extended precision.
// Held as double literals on purpose: the rounding term is the double, not
// the extended value nearest to the decimal.
static const double redondeo[13] = {
    0, 0, 5e-3, 5e-4, 5e-5, 5e-6, 5e-7, 5e-8, 5e-9, 5e-10, 5e-11, 5e-12, 5e-13,
};

// e with 2^e <= |x| < 2^(e+1), read off the bits so that no library call is
// needed; subnormal floats have their exponent from the leading set bit.
static int exponente_binario(float x) {
  std::uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  int campo = (bits >> 23) & 0xFF;
  std::uint32_t mantisa = bits & 0x7FFFFF;
  if (campo != 0) return campo - 127;
  int e = -150;
  while (mantisa != 0) {
    mantisa >>= 1;
    ++e;
  }
  return e;
}

// Takes the integer part of m as the next digit and leaves the rest, times
// ten, for the digit after it.
static char cifra(ext& m) {
  int d = truncar(m);
  m = (m - d) * 10;
  return static_cast<char>('0' + d);
}

static std::size_t quitar_ceros(char* out, std::size_t n, std::size_t punto) {
  while (n > punto + 1 && out[n - 1] == '0') --n;
  if (n == punto + 1) --n;
  return n;
}

std::size_t texto_real(float xf, char* out) {
  std::size_t n = 0;
  if (xf == 0) {
    out[n++] = '0';
    return n;
  }
  ext x = xf;
  if (x < 0) {
    out[n++] = '-';
    x = -x;
  }
  int E = exponente_binario(xf) * 2466 / 8192;  // truncated toward zero
  ext m = x;
  if (E > 0) m = x / potencia10<ext>(E);
  if (E < 0) m = x * potencia10<ext>(-E);
  if (m < 1) {
    m = m * 10;
    E = E - 1;
  }
  bool fija = E >= -4 && E <= 6;
  int k = fija ? E + 6 : 6;
  m = m + ext(redondeo[k]);
  if (m >= 10) {
    m = m / 10;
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
