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
// m given as its 64-bit significand and its binary exponent e.
static void cifras_de(int e, std::uint64_t significando, char* cifras, int cuantas) {
  const std::uint64_t FRACCION = ~std::uint64_t{0} >> 1;
  std::uint64_t alto = e != 0 ? significando >> (64 - e) : 0;
  std::uint64_t bajo = significando << e;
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

static void cifras_de(ext m, char* cifras, int cuantas) {
  ext80 b = bits(m);
  cifras_de((b.signexp & 0x7FFF) - 16383, b.signif, cifras, cuantas);  // e 0 to 3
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

// The digits of each number below 100, as two bytes of digit values (not
// yet characters): the tens in the first byte, the units in the second.
struct Pares {
  std::uint16_t v[100];
  constexpr Pares() : v() {
    for (int i = 0; i < 100; ++i) v[i] = static_cast<std::uint16_t>(i / 10 | (i % 10) << 8);
  }
};
static constexpr Pares PAR;

// The texts below are built as 8 bytes in a 64-bit word, the first byte
// the lowest, and stored at once: no loop over the digits, whose count is
// as unpredictable as the value. Each store may write bytes past the text
// it returns, within TEXTO_REAL_MAX.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the digit words are laid out for a little-endian target");
static const std::uint64_t CEROS = 0x3030303030303030u;  // "00000000"

static std::uint64_t par(std::uint64_t p) { return PAR.v[p]; }

// The digit pairs come from a fixed-point fraction, each the integer part
// of what is left times 100, with no division. v / 10^6 is taken as
// v x ceil(2^48 / 10^6) / 2^48, a little over: by less than v x 0.29 /
// 2^48, 1.1e-7 for v below 10^8, where the exact value moves in steps of
// 10^-6. Each pair multiplies both by 100, and the excess stays below the
// step: 1.1e-5 against 10^-4, 1.1e-3 against 0.01, 0.11 against 1, so no
// pair comes out one too high.
static const std::uint64_t M48 = (std::uint64_t{1} << 48) - 1;

// The digits of v < 10^8 without leading zeros, "0" for 0.
[[gnu::always_inline]] inline static std::size_t poner_entero(std::uint32_t v, char* out) {
  std::uint64_t t = std::uint64_t{v} * 281474977;  // ceil(2^48 / 10^6)
  std::uint64_t w = par(t >> 48);
  t = (t & M48) * 100;
  w |= par(t >> 48) << 16;
  t = (t & M48) * 100;
  w |= par(t >> 48) << 32;
  t = (t & M48) * 100;
  w |= par(t >> 48) << 48;
  // Leading zeros are the low zero bytes; the last digit always stays.
  int ceros = __builtin_ctzll(w | std::uint64_t{1} << 56) / 8;
  std::uint64_t c = (w + CEROS) >> (8 * ceros);
  std::memcpy(out, &c, 8);
  return static_cast<std::size_t>(8 - ceros);
}

// The places of f (below 10^6) after a ".", trailing zeros dropped; nothing
// when f is 0. The zeros at the end are the high zero bytes of the word.
// f / 10^4 as f x ceil(2^32 / 10^4) / 2^32, over by less than f x 0.28 /
// 2^32: 6.3e-5 against steps of 10^-4, then 6.3e-3 against 0.01 and 0.63
// against 1.
[[gnu::always_inline]] inline static std::size_t poner_decimales(std::uint64_t f, char* out) {
  const std::uint64_t M32 = 0xFFFFFFFFu;
  std::uint64_t t = f * 429497;  // ceil(2^32 / 10^4)
  std::uint64_t w = par(t >> 32) << 8;
  t = (t & M32) * 100;
  w |= par(t >> 32) << 24;
  t = (t & M32) * 100;
  w |= par(t >> 32) << 40;
  int ultimo = (63 - __builtin_clzll(w | 1)) / 8;  // the last place not 0; 0 if none
  std::uint64_t c = w + (CEROS & 0x00FFFFFFFFFFFF00u) + '.';
  std::memcpy(out, &c, 8);
  return ultimo == 0 ? 0 : static_cast<std::size_t>(ultimo + 1);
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
//
// Fixed notation: x x 10^6 = M x 10^6 x 2^-s, below 2^44 x 2^-s, rounded
// to an integer N unless it lies near halfway (0 then).
[[gnu::always_inline]] inline static std::size_t texto_fijo(std::uint64_t M, int s, char* out) {
  std::uint64_t A = M * 1000000;
  std::uint64_t N = A >> s;
  if (s > 0) {
    std::uint64_t uno = std::uint64_t{1} << s;
    if (!redondear(A & (uno - 1), uno >> 1, uno >> 16, N)) return 0;
  }
  std::size_t n = poner_entero(static_cast<std::uint32_t>(N / 1000000), out);
  return n + poner_decimales(N % 1000000, out + n);
}

// Binary exponents of the floats that are always written in fixed
// notation: from 2^-13 (above 1e-4) up to 2^24 (16777216 is the first
// float in scientific notation). For them the decimal exponent is never
// needed, and x = M x 2^-s with s = 150 - campo from 0 to 36.
enum { CAMPO_FIJO_MIN = 127 - 13, CAMPO_FIJO_MAX = 127 + 23 };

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

  if (E <= 6) return texto_fijo(M, s, out);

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

// q rounded from q + r / d to nearest, ties to even.
static std::uint64_t redondeo_par(std::uint64_t q, std::uint64_t r, std::uint64_t d) {
  return q + ((2 * r > d) | ((2 * r == d) & q & 1));
}

// A float from 65536 to 131072 with an odd significand M, x = M / 128: x
// x 10^6 = M x 15625 / 2 lies exactly halfway between two results, so the
// exact value cannot choose and the rule's own roundings do. They are
// worked out here in integers, each as the extended type rounds it (64
// significant bits, to nearest, ties to even): m = x / 10^4; m plus R(10),
// the double nearest 5 x 10^-11; when that reaches 10 (x above 100000) a
// division by 10 and one more integer place. Then the same digit loop. Half
// of the floats of this binade are such halfway points, and they skip the
// x87 steps and their conversions.
static std::size_t texto_mitad_65536(std::uint64_t M, char* out) {
  // m x 2^(63 - b) = M x 2^(56 - b) / 10^4, b = 3 from x = 80000 on (m >= 8),
  // else 2; the dividend taken in two parts so that each fits 64 bits.
  int b = M >= 80000u * 128 ? 3 : 2;
  std::uint64_t cabeza = M << 30;  // below 2^54
  std::uint64_t cola = (cabeza % 10000) << (26 - b);
  std::uint64_t m = redondeo_par(((cabeza / 10000) << (26 - b)) + cola / 10000, cola % 10000,
                                 10000);
  // R(10) = r x 2^er; m = m x 2^(b - 63), so the exact sum in units of
  // 2^er is m shifted by b - 63 - er, below 2^92.
  double rd = redondeo[10];
  std::uint64_t rb;
  std::memcpy(&rb, &rd, sizeof rb);
  std::uint64_t r = (rb & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  int er = static_cast<int>((rb >> 52) & 0x7FF) - 1075;
  int d = b - 63 - er;
  unsigned __int128 suma = (static_cast<unsigned __int128>(m) << d) + r;
  std::uint64_t sh64 = static_cast<std::uint64_t>(suma >> 64);
  int corte = 64 - __builtin_clzll(sh64);  // bits past the 64 kept (sh64 is never 0)
  std::uint64_t s = static_cast<std::uint64_t>(suma >> corte);
  std::uint64_t resto = static_cast<std::uint64_t>(suma) & ((std::uint64_t{1} << corte) - 1);
  std::uint64_t medio = std::uint64_t{1} << (corte - 1);
  if (resto > medio || (resto == medio && (s & 1))) {
    if (++s == 0) {  // rounded up into the next binade
      s = std::uint64_t{1} << 63;
      ++corte;
    }
  }
  int e = er + corte + 63;  // the sum's binary exponent, 2 or 3
  int E = 4;
  if (e == 3 && s >= 0xA000000000000000u) {
    // Divided by 10: s x 2^3 / 10, in two parts, the quotient from 1 to 1.6.
    std::uint64_t arriba = s >> 29;
    std::uint64_t abajo = ((arriba % 10) << 32) | ((s << 3) & 0xFFFFFFFFu);
    s = redondeo_par(((arriba / 10) << 32) + abajo / 10, abajo % 10, 10);
    e = 0;
    E = 5;
  }
  if (E == 5) {
    // After the division the digit loop's own roundings can reach the
    // sixth place: its digits, as the rule takes them.
    char cifras[TEXTO_REAL_MAX];
    cifras_de(e, s, cifras, E + 7);
    std::size_t n = 0;
    for (int i = 0; i <= E; ++i) out[n++] = cifras[i];
    std::size_t punto = n;
    out[n++] = '.';
    for (int i = 0; i < 6; ++i) out[n++] = cifras[E + 1 + i];
    return quitar_ceros(out, n, punto);
  }
  // Below 100000 the digit loop's E + 7 digits are those of the sum times
  // 10^(E + 6) truncated: its own roundings stay in the places after them,
  // as the tests find for every one of these floats.
  unsigned __int128 t = static_cast<unsigned __int128>(s) * POTENCIA[E + 6];
  std::uint64_t N = static_cast<std::uint64_t>(t >> (63 - e));
  std::size_t n = poner_entero(static_cast<std::uint32_t>(N / 1000000), out);
  return n + poner_decimales(N % 1000000, out + n);
}

// Every float outside the fixed range, zero among them, and the values
// near halfway: apart, so that the common case needs none of its frame.
[[gnu::noinline]] static std::size_t texto_resto(float xf, std::uint32_t bits, char* out) {
  std::size_t n = 0;
  if (xf == 0) {
    out[n++] = '0';
    return n;
  }
  if (bits >> 31) out[n++] = '-';
  std::uint32_t absoluto = bits & 0x7FFFFFFF;
  unsigned campo = absoluto >> 23;
  if (campo == 127 + 16 && (absoluto & 1))
    return n + texto_mitad_65536((absoluto & 0x7FFFFF) | 0x800000, out + n);
  if (campo - CAMPO_FIJO_MIN > CAMPO_FIJO_MAX - CAMPO_FIJO_MIN)
    if (std::size_t r = texto_exacto(absoluto, out + n)) return n + r;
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

std::size_t texto_real(float xf, char* out) {
  std::uint32_t bits;
  std::memcpy(&bits, &xf, sizeof bits);
  unsigned campo = bits >> 23 & 0xFF;
  if (campo - CAMPO_FIJO_MIN <= CAMPO_FIJO_MAX - CAMPO_FIJO_MIN) {
    // The sign written whether or not there is one, and counted if there is.
    out[0] = '-';
    std::size_t n = bits >> 31;
    std::uint64_t M = (bits & 0x7FFFFF) | 0x800000;
    if (std::size_t r = texto_fijo(M, 150 - static_cast<int>(campo), out + n)) return n + r;
  }
  return texto_resto(xf, bits, out);
}
