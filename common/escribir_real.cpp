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

// The rule's estimate of the decimal exponent from a binary exponent e:
// e x log10(2), with log10(2) taken as 2466 / 8192, truncated toward zero
// as C's integer division does. Its domain is |e| < 681, which holds every
// float's e (-149 to 127): there it equals e x log10(2) truncated toward
// zero, which for a negative e is one above the floor; both callers take
// one off when x lies below 10^E.
static int exponente_decimal_estimado(int e) { return e * 2466 / 8192; }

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

// The digits of m, 1 <= m < 10: each digit is the integer part of m, after
// which m = (m - digit) x 10 in extended precision. The subtraction is
// exact and so is the product before it is rounded to 64 significant bits,
// to nearest with ties to even. Every value the loop reaches is a multiple
// of 2^-63 below 16 (m starts so, and neither taking the integer part, nor
// times ten, nor rounding to 64 bits a value that has more, leaves that
// grid), so m is held exactly as the integer m x 2^63 = alto x 2^64 + bajo
// and the loop is integer arithmetic: the same bits as the x87 steps,
// without a chain of x87 operations and a conversion to int per digit.
static void cifras_de(ext m, char* cifras, int cuantas) {
  const std::uint64_t FRACCION = ~std::uint64_t{0} >> 1;
  ext80 b = bits(m);
  int e = (b.signexp & 0x7FFF) - 16383;  // 0 to 3, as 1 <= m < 10
  std::uint64_t alto = e != 0 ? b.signif >> (64 - e) : 0;
  std::uint64_t bajo = b.signif << e;
  for (int i = 0; i < cuantas; ++i) {
    cifras[i] = static_cast<char>('0' + ((alto << 1) | (bajo >> 63)));
    unsigned __int128 t = static_cast<unsigned __int128>(bajo & FRACCION) * 10;
    alto = static_cast<std::uint64_t>(t >> 64);  // 0 to 4
    bajo = static_cast<std::uint64_t>(t);
    // The s bits past the 64 kept (s = 0 to 3) are rounded off without a
    // branch: whether the product needs it is as unpredictable as the
    // digits themselves.
    int s = (alto > 0) + (alto > 1) + (alto > 3);
    std::uint64_t paso = std::uint64_t{1} << s;
    std::uint64_t resto = bajo & (paso - 1);
    std::uint64_t medio = paso >> 1;  // 0 when nothing is cut
    std::uint64_t arriba = (resto > medio) |
                           ((medio != 0) & (resto == medio) & ((bajo >> s) & 1));
    std::uint64_t base = bajo & ~(paso - 1);
    bajo = base + (arriba << s);
    alto += bajo < base;
  }
}

static std::size_t quitar_ceros(char* out, std::size_t n, std::size_t punto) {
  while (n > punto + 1 && out[n - 1] == '0') --n;
  if (n == punto + 1) --n;
  return n;
}

// 10^0 to 10^19: every power of ten below 2^64.
static const std::uint64_t POTENCIA[20] = {
    1u,
    10u,
    100u,
    1000u,
    10000u,
    100000u,
    1000000u,
    10000000u,
    100000000u,
    1000000000u,
    10000000000u,
    100000000000u,
    1000000000000u,
    10000000000000u,
    100000000000000u,
    1000000000000000u,
    10000000000000000u,
    100000000000000000u,
    1000000000000000000u,
    10000000000000000000u,
};

static std::size_t poner_entero(std::uint64_t v, char* out) {
  char t[20];
  int k = 0;
  do {
    t[k++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  for (int i = 0; i < k; ++i) out[i] = t[k - 1 - i];
  return static_cast<std::size_t>(k);
}

// The two digits of each number from 00 to 99, in order.
static const char PARES[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The places of f (below 10^6) after a ".", trailing zeros dropped; nothing
// when f is 0. The six digits go out in pairs from a table, and the length
// kept is read off the zeros at the end.
static std::size_t poner_decimales(std::uint64_t f, char* out) {
  if (f == 0) return 0;
  unsigned a = static_cast<unsigned>(f / 10000), b = static_cast<unsigned>(f / 100 % 100),
           c = static_cast<unsigned>(f % 100);
  out[0] = '.';
  std::memcpy(out + 1, PARES + 2 * a, 2);
  std::memcpy(out + 3, PARES + 2 * b, 2);
  std::memcpy(out + 5, PARES + 2 * c, 2);
  std::size_t n = 7;
  while (out[n - 1] == '0') --n;  // f != 0: some place is not 0
  return n;
}

// q rounded from a / 2^s (s > 0) or a / d, to nearest; false when a lies
// within margen of halfway, where the rule's steps must decide.
static bool redondear(std::uint64_t resto, std::uint64_t medio, std::uint64_t margen,
                      std::uint64_t& q) {
  std::uint64_t lejos = resto >= medio ? resto - medio : medio - resto;
  if (lejos <= margen) return false;
  if (resto > medio) ++q;
  return true;
}

// The text without the extended steps, where they cannot matter. In fixed
// notation the rule writes x rounded to six places; in scientific notation
// it rounds x at the seventh significant digit of its decimal exponent
// estimate E and then keeps seven digits of the result. Its steps (the
// scaling, the rounding term R(k), the digit loop) err from the exact value
// by less than a millionth of the last place. So wherever the exact value
// lies further than that from halfway between two results, the nearer one
// is the rule's, and it is found exactly in integer arithmetic from x =
// M x 2^-s, with a 24-bit M. Near halfway (a generous margin), and for
// values below 1e-4, the rule's own steps decide. Every float is checked
// against those steps in the tests.
static std::size_t texto_exacto(std::uint32_t bits, char* out) {
  int campo = (bits >> 23) & 0xFF;
  if (campo == 0) return 0;  // subnormal
  std::uint64_t M = (bits & 0x7FFFFF) | 0x800000;
  int s = 150 - campo;  // x = M x 2^-s
  // The rule's decimal exponent: its estimate, one less when x lies below
  // that power of ten.
  int E = exponente_decimal_estimado(campo - 127);
  bool abajo;
  if (E >= 0) {
    if (E > 19 || s < -40) return 0;  // beyond 2^64: the rule's steps
    abajo = s >= 0 ? M < (POTENCIA[E] << s) : (M << -s) < POTENCIA[E];
  } else {
    if (E < -5 || s > 60) return 0;
    abajo = (M * POTENCIA[-E]) >> s == 0;
  }
  if (abajo) --E;
  if (E < -4) return 0;

  if (E <= 6) {  // fixed: x x 10^6 = M x 10^6 x 2^-s, below 2^44 x 2^-s
    std::uint64_t A = M * 1000000;
    std::uint64_t N = A >> s;
    if (s > 0) {
      std::uint64_t uno = std::uint64_t{1} << s;
      if (!redondear(A & (uno - 1), uno >> 1, uno >> 16, N)) return 0;
    }
    std::size_t n = poner_entero(N / 1000000, out);
    return n + poner_decimales(N % 1000000, out + n);
  }

  // Scientific, x an integer below 2^64: rounded at 10^(E - 6), then seven
  // digits of that at the exponent it has.
  std::uint64_t A = M << -s;
  std::uint64_t d = POTENCIA[E - 6];
  std::uint64_t q = A / d;
  if (!redondear(A % d, d / 2, d >> 30, q)) return 0;
  if (q >= 10000000) {
    q /= 10;
    ++E;
  }
  std::size_t n = 0;
  out[n++] = static_cast<char>('0' + q / 1000000);
  n += poner_decimales(q % 1000000, out + n);
  out[n++] = 'e';
  out[n++] = '+';
  out[n++] = static_cast<char>('0' + E / 10);
  out[n++] = static_cast<char>('0' + E % 10);
  return n;
}

std::size_t texto_real(float xf, char* out) {
  std::size_t n = 0;
  if (xf == 0) {
    out[n++] = '0';
    return n;
  }
  std::uint32_t bits;
  std::memcpy(&bits, &xf, sizeof bits);
  if (bits >> 31) out[n++] = '-';
  if (std::size_t r = texto_exacto(bits & 0x7FFFFFFF, out + n)) return n + r;
  ext x = xf;
  if (x < 0) x = -x;
  int E = exponente_decimal_estimado(exponente_binario(xf));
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

  // Every digit taken from m, in one run: fixed notation takes E + 1 of
  // them before the point and six places after it, of which the first
  // -E - 1 are zeros when E < 0; that is E + 7 digits either way.
  // Scientific notation takes one before the point and six after it.
  char cifras[TEXTO_REAL_MAX];
  cifras_de(m, cifras, fija ? E + 7 : 7);

  const char* c = cifras;
  std::size_t punto;
  if (fija) {
    int ceros = 0;
    if (E >= 0) {
      for (int i = 0; i <= E; ++i) out[n++] = *c++;
    } else {
      out[n++] = '0';
      ceros = -E - 1;
    }
    punto = n;
    out[n++] = '.';
    for (int i = 0; i < 6; ++i) out[n++] = i < ceros ? '0' : *c++;
    return quitar_ceros(out, n, punto);
  }

  out[n++] = *c++;
  punto = n;
  out[n++] = '.';
  for (int i = 0; i < 6; ++i) out[n++] = *c++;
  n = quitar_ceros(out, n, punto);
  out[n++] = 'e';
  out[n++] = E < 0 ? '-' : '+';
  int a = E < 0 ? -E : E;
  if (a >= 100) out[n++] = static_cast<char>('0' + a / 100);
  out[n++] = static_cast<char>('0' + a / 10 % 10);
  out[n++] = static_cast<char>('0' + a % 10);
  return n;
}
