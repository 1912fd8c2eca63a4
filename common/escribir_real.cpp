#include "escribir_real.h"

#include <cstdint>
#include <cstring>

// The number output rule computes in extended precision: the scaling by a
// power of ten, the rounding term R(k), a division by 10 and the digit
// loop, each operation rounded to a 64-bit significand, to nearest with
// ties to even. The text of a float is the fruit of those roundings, not
// of the exact decimal value: 16384.0078125 and 21628.0078125, both exactly
// halfway at the sixth place, go opposite ways. This file does the same
// operations in integer arithmetic, each with the extended type's rounding
// made exact, so that the text is the same on every platform without an
// extended type at all. tests/todos_los_float.cpp checks every finite
// float against the steps in the extended type.
//
// The magnitude of an extended value (a Magnitud: not extendido/'s type,
// no sign and no special values, only the integers that hold it) is a
// significand s with its top bit set and a binary exponent e:
// s x 2^(e - 63). A float x = M x 2^q (M below 2^24) is exact in it; so
// is each sum, product and quotient before its rounding, worked out in
// 128 bits below. The domains, for a finite nonzero float, as the rule's
// steps leave them (the all-floats run goes through each):
//   binary exponent of x      e from -149 to 127
//   decimal estimate          E0 = e x 2466 / 8192, truncated: -44 to 38
//   m after the scaling       1/10 to 20; 1 to 20 once one below 1 is
//                             taken times 10 (binary exponent 0 to 4)
//   m + R(k)                  1 to 20; divided by 10 from 10 on, so 1 to
//                             10 for the digits (binary exponent 0 to 3)
//   digits taken              E + 7 (3 to 14) in fixed notation, else 7

typedef unsigned __int128 u128;

struct Magnitud {
  std::uint64_t s;  // significand, top bit set
  int e;            // binary exponent
};

// Rounding in one place: v x 2^f, v from 2^64 up, to 64 significant bits,
// to nearest with ties to even; a carry out of the top (all ones rounded
// up) moves to the next binade. The bits cut off, 1 to 64, lie in the low
// word. Without a branch on them: whether they round up is as
// unpredictable as the value.
static constexpr Magnitud redondear(u128 v, int f) {
  std::uint64_t alto = static_cast<std::uint64_t>(v >> 64),
                bajo = static_cast<std::uint64_t>(v);
  int arriba = 127 - __builtin_clzll(alto);
  int corte = arriba - 63;
  std::uint64_t s = alto << (64 - corte) | (bajo >> (corte - 1) >> 1);
  std::uint64_t resto = bajo & (~std::uint64_t{0} >> (64 - corte)),
                medio = std::uint64_t{1} << (corte - 1);
  std::uint64_t q = s + ((resto > medio) | ((resto == medio) & s));
  bool lleva = q < s;  // all ones rounded up: 2^64
  return {q | static_cast<std::uint64_t>(lleva) << 63, f + arriba + lleva};
}

static constexpr Magnitud multiplicar(Magnitud a, Magnitud b) {
  return redondear(static_cast<u128>(a.s) * b.s, a.e + b.e - 126);
}

// 10^n as the rule forms it, by square-and-multiply in extended precision:
// a product from 1 and a base from 10, the product times the base for each
// set bit of n from the lowest, the base squared while higher bits remain,
// each product rounded. Exact up to 10^27 (5^27 < 2^64), rounded from
// 10^28 on, and then not the extended value nearest to 10^n: each is
// checked against the extended type's own in the tests. With each, for the
// division by it, W = ceil(2^191 / s), 2^127 < W < 2^128 (s is no power of
// two from 10 on).
enum { POTENCIAS = 45 };  // |E0| <= 44
struct Potencias {
  Magnitud p[POTENCIAS];
  std::uint64_t w_alto[POTENCIAS], w_bajo[POTENCIAS];
  constexpr Potencias() : p(), w_alto(), w_bajo() {
    for (int n = 0; n < POTENCIAS; ++n) {
      Magnitud producto{std::uint64_t{1} << 63, 0}, base{std::uint64_t{10} << 60, 3};
      for (unsigned k = static_cast<unsigned>(n); k != 0;) {
        if (k & 1u) producto = multiplicar(producto, base);
        k >>= 1;
        if (k != 0) base = multiplicar(base, base);
      }
      p[n] = producto;
      // 2^191 / s by long division, one 64-bit word at a time.
      u128 resto = u128{1} << 127;
      std::uint64_t alto = static_cast<std::uint64_t>(resto / producto.s);
      resto = (resto % producto.s) << 64;
      std::uint64_t bajo = static_cast<std::uint64_t>(resto / producto.s);
      if (resto % producto.s != 0 && ++bajo == 0) ++alto;
      w_alto[n] = alto;
      w_bajo[n] = bajo;
    }
  }
};
static constexpr Potencias POTENCIA10;

void potencia10_redondeada(int n, std::uint64_t& significando, int& exponente) {
  significando = POTENCIA10.p[n].s;
  exponente = POTENCIA10.p[n].e;
}

// x / 10^n rounded, for a float x (its significand's low 40 bits zero) and
// n from 1 on, by the reciprocal W. Let s be the power's significand and
// c = 1 when x's significand is at least s, else 0: the quotient's 64 bits
// are those of Q = x.s x 2^(64-c) / s, from 2^63 to 2^64, and to nearest
// they are (floor(2Q) + 1) / 2, truncated (NO_EMPATE below). With x.s = M x 2^40,
// M below 2^24, the product M x W / 2^(86+c) is 2Q over by less than
//   M x 2^(40 + 65 - c - 191) < 2^-62                            (EXCESO)
// so its integer part j is floor(2Q) unless its fraction is below 2^-62.
// Then |j - 2Q| < 2^-62, and j x s - 2Q x s, a difference of integers
// whose low 64 bits are j x s's own (2Q x s = x.s x 2^(65-c) has none),
// lies in (-4, 4): its sign, read from those 64 bits, says whether 2Q is
// below j.
// NO_EMPATE: 2Q is never an odd integer, so Q never exactly halfway:
// 2Q x s = x.s x 2^(65-c) is a multiple of 2^104 (x.s of 2^40), s of 2^63
// at most, so 2Q is even whenever it is an integer. This holds for every
// s, the rounded powers too.
static Magnitud dividir_potencia(Magnitud x, int n) {
  const Magnitud& p = POTENCIA10.p[n];
  std::uint64_t M = x.s >> 40;
  int c = x.s >= p.s, corte = 22 + c;
  u128 bajo = static_cast<u128>(M) * POTENCIA10.w_bajo[n];
  u128 t = static_cast<u128>(M) * POTENCIA10.w_alto[n] + (bajo >> 64);
  u128 j = t >> corte;
  std::uint64_t fraccion = static_cast<std::uint64_t>(t) & ((std::uint64_t{1} << corte) - 1);
  bool cerca = fraccion == 0 && static_cast<std::uint64_t>(bajo) < std::uint64_t{1}
                                                                       << (24 + c);
  j -= cerca & (static_cast<std::int64_t>(static_cast<std::uint64_t>(j) * p.s) > 0);
  u128 q = (j + 1) >> 1;
  int lleva = static_cast<int>(q >> 64);
  return {static_cast<std::uint64_t>(q >> lleva), x.e - p.e - 1 + c + lleva};
}

// m / 10 rounded, for m from 10 to 20 (binary exponent 3 or 4): the
// quotient, from 1 to 2, has 64 bits m.s x 2^(e-1) / 5, worked out in two
// 32-bit steps so that each division by 5 is one of 64 bits. 5 is odd, so
// the remainder (0 to 4) is never halfway: 3 and 4 round up. (For a
// smaller m, computed and not taken: the value is meaningless.)
static Magnitud dividir_entre_10(Magnitud m) {
  int e = m.e > 3 ? 3 : 2;
  std::uint64_t arriba = m.s >> (32 - e);
  std::uint64_t abajo = (arriba % 5) << 32 | static_cast<std::uint32_t>(m.s << e);
  u128 q = (static_cast<u128>(arriba / 5) << 32) + abajo / 5 + (abajo % 5 >= 3);
  int lleva = static_cast<int>(q >> 64);
  return {static_cast<std::uint64_t>(q >> lleva), lleva};
}

// R(k): the double nearest to 5 x 10^-(k+1), carried in extended precision.
// Held as double literals on purpose: the rounding term is the double, not
// the extended value nearest to the decimal.
static constexpr double redondeo[13] = {
    0, 0, 5e-3, 5e-4, 5e-5, 5e-6, 5e-7, 5e-8, 5e-9, 5e-10, 5e-11, 5e-12, 5e-13,
};

// Each R(k) as an integer count of 2^-93: R(12) = r x 2^-93 with a 53-bit
// r, R(2) = r x 2^-60; so every one below 2^86. Doubling a double is exact,
// so the count is read off without knowing the double's layout.
struct Redondeos {
  u128 r[13];
  constexpr Redondeos() : r() {
    for (int k = 2; k < 13; ++k) {
      double t = redondeo[k];
      int doblado = 0;
      for (; t < 4503599627370496.0; t *= 2) ++doblado;  // 2^52
      r[k] = static_cast<u128>(static_cast<std::uint64_t>(t)) << (93 - doblado);
    }
  }
};
static constexpr Redondeos R;

// m + R(k), rounded: both exact on the grid of 2^-93, m (its binary
// exponent 0 to 4, last place 2^(e - 63)) shifted up by 30 to 34 bits,
// below 2^99.
static Magnitud sumar_redondeo(Magnitud m, int k) {
  u128 v = static_cast<u128>(m.s >> (34 - m.e)) << 64 | (m.s << (m.e + 30));
  return redondear(v + R.r[k], -93);
}

// The digit loop: a digit is the integer part of m, 1 <= m < 10, after
// which m = (m - digit) x 10, rounded. n digits, as one integer N.
//
// Without its roundings the loop gives N = floor(X) for X = m x 10^(n-1).
// Every value it reaches is a multiple of 2^-63 below 10 (m is, and
// neither taking the integer part, nor times ten, nor rounding to 64 bits
// on a coarser grid that holds the integers, leaves that grid), so step i
// (1 to n - 1) rounds off at most 3 bits: an error eps_i with
//   |eps_i| <= 2^-61                         (value in [8, 10): grid 2^-60)
// and a value rounded up to an integer is never carried past it, so every
// digit stays below 10. With Y_i the digits so far and m as one number
// (Y_0 = m, Y_i = 10 Y_(i-1) + eps_i), the loop's N is floor(Y_(n-1)), and
//   |Y_(n-1) - X| <= 2^-61 (10^(n-1) - 1) / 9                  (DESVIO)
// In units of m's last place, 2^(e - 63) with e >= 0, that is below
//   h = 10^(n-1) / 2                                       (n from 3 to 14)
// So when X's fraction, as the integer r of those units, lies in
// [h, 2^(63-e) - h), the roundings cannot move N off floor(X): one product
// gives it. Elsewhere the loop's own steps run, exactly as below: for the
// exact halfway points at the sixth place, which the rounding term leaves
// within a hair of an integer, and for no float in scientific notation.
static const std::uint64_t POTENCIA[15] = {
    1u,           10u,           100u,           1000u,           10000u,
    100000u,      1000000u,      10000000u,      100000000u,      1000000000u,
    10000000000u, 100000000000u, 1000000000000u, 10000000000000u, 100000000000000u,
};

static std::uint64_t cifras(Magnitud m, int n) {
  int c = 63 - m.e;
  u128 X = static_cast<u128>(m.s) * POTENCIA[n - 1];
  std::uint64_t r = static_cast<std::uint64_t>(X) & ((std::uint64_t{1} << c) - 1);
  std::uint64_t h = POTENCIA[n - 1] / 2;
  if (r - h < (std::uint64_t{1} << c) - 2 * h)
    return static_cast<std::uint64_t>(X >> 64) << (64 - c) |
           static_cast<std::uint64_t>(X) >> c;

  // m x 2^63 = alto x 2^64 + bajo: the integer part in alto and bajo's top
  // bit, the fraction in bajo's other 63. The s bits of a product past the
  // 64 kept (s = 0 to 3, from the value's binade) rounded off without a
  // branch: whether it needs it is as unpredictable as the digits.
  // Once the fraction's last two bits are 0 (EXACTA) no step rounds again:
  // its product by 10 ends in three zero bits, as many as a rounding cuts
  // off, and the next fraction ends in at least as many. From there the
  // loop's digits are those of the exact value, one product.
  const std::uint64_t FRACCION = ~std::uint64_t{0} >> 1;
  std::uint64_t alto = m.e != 0 ? m.s >> (64 - m.e) : 0, bajo = m.s << m.e, N = 0;
  for (int i = 0; i < n; ++i) {
    N = N * 10 + ((alto << 1) | (bajo >> 63));
    if ((bajo & 3) == 0) {  // EXACTA
      std::uint64_t p = POTENCIA[n - 1 - i];
      return N * p + static_cast<std::uint64_t>(static_cast<u128>(bajo & FRACCION) * p >> 63);
    }
    u128 t = static_cast<u128>(bajo & FRACCION) * 10;
    alto = static_cast<std::uint64_t>(t >> 64);  // 0 to 4
    bajo = static_cast<std::uint64_t>(t);
    int s = (alto > 0) + (alto > 1) + (alto > 3);
    std::uint64_t paso = std::uint64_t{1} << s, resto = bajo & (paso - 1), medio = paso >> 1;
    std::uint64_t sube = (resto > medio) |
                         ((medio != 0) & (resto == medio) & ((bajo >> s) & 1));
    std::uint64_t base = bajo & ~(paso - 1);
    bajo = base + (sube << s);
    alto += bajo < base;
  }
  return N;
}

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

// The text in fixed notation of N, the value times 10^6.
[[gnu::always_inline]] inline static std::size_t poner_fija(std::uint64_t N, char* out) {
  std::size_t n = poner_entero(static_cast<std::uint32_t>(N / 1000000), out);
  return n + poner_decimales(N % 1000000, out + n);
}

// Where the rule's roundings cannot matter. In fixed notation the text is
// N / 10^6, N = floor(X) the loop's digits, X = m x 10^(n-1) = (x x 10^6 +
// R(k) x 10^k) x (1 + d) for the roundings of the scaling, of the sum and
// of m / 10 (|d| <= 3 x 2^-64 and a little), off by DESVIO. R(k) x 10^k is
// 1/2 to within 2^-54. Below 2^24, x x 10^6 < 1.7 x 10^13, so X strays from
// x x 10^6 + 1/2 by less than
//   3 x 2^-64 x 1.7 x 10^13 + 2^-61 x 1.2 x 10^12 + 2^-54
//     < 3.3 x 10^-6 < 2^-16                                     (FIJA)
// and wherever x x 10^6 lies further than 2^-16 from halfway, N is x x 10^6
// rounded half up, found from x's exact value alone. The floats always in
// fixed notation are those from 2^-13 (above 10^-4) to 2^24 (16777216 is
// the first in scientific notation); as x = M x 2^-s, s = 150 - campo runs
// from 0 to 36 and M x 10^6 stays below 2^44.
enum { CAMPO_FIJO_MIN = 127 - 13, CAMPO_FIJO_MAX = 127 + 23 };

// The text of |x| > 0 by the rule's steps, each rounding as the extended
// type makes it. Apart, so that the common case needs none of its frame.
[[gnu::noinline]] static std::size_t texto_pasos(std::uint32_t campo, std::uint32_t M,
                                                 char* out) {
  std::size_t n = 0;
  // x = M x 2^(campo - 150), or M x 2^-149 when subnormal; as an extended
  // value, M moved up to the top bit, and e from 2^e <= x < 2^(e+1).
  int arriba = 31 - __builtin_clz(M);
  Magnitud m{std::uint64_t{M} << (63 - arriba),
             arriba + (campo ? static_cast<int>(campo) : 1) - 150};

  // The decimal exponent estimate e x log10(2), with log10(2) taken as
  // 2466 / 8192 and the quotient truncated toward zero; then the scaling,
  // after which an m below 1 takes a factor 10.
  int E = m.e * 2466 / 8192;
  if (E > 0) m = dividir_potencia(m, E);
  if (E < 0) m = multiplicar(m, POTENCIA10.p[-E]);
  if (m.e < 0) {
    m = multiplicar(m, POTENCIA10.p[1]);
    --E;
  }
  // Fixed notation for E from -4 to 6 as it stands here; the rounding term
  // at the sixth place after the point, or the seventh significant digit.
  bool fija = E >= -4 && E <= 6;
  m = sumar_redondeo(m, fija ? E + 6 : 6);
  // Both ways computed, one taken: which, is as unpredictable as the value.
  bool diez = m.e > 3 || (m.e == 3 && m.s >= POTENCIA10.p[1].s);
  Magnitud d = dividir_entre_10(m);
  std::uint64_t mascara = 0 - static_cast<std::uint64_t>(diez);
  m = {(d.s & mascara) | (m.s & ~mascara), diez ? d.e : m.e};
  E += diez;

  if (fija) {
    // E + 7 digits, the text's value times 10^6: E + 1 of them before the
    // point, or none and the point's -E - 1 zeros when E < 0.
    return poner_fija(cifras(m, E + 7), out);
  }
  std::uint64_t N = cifras(m, 7);
  out[n++] = static_cast<char>('0' + N / 1000000);
  n += poner_decimales(N % 1000000, out + n);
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
  std::size_t n = bits >> 31;
  out[0] = '-';  // written whether or not there is a sign, counted if there is
  std::uint32_t campo = bits >> 23 & 0xFF, M = bits & 0x7FFFFF;
  if (campo - CAMPO_FIJO_MIN <= CAMPO_FIJO_MAX - CAMPO_FIJO_MIN) {
    // x x 10^6 = A / 2^s exactly: N is it rounded half up, unless it lies
    // within 2^-16 of halfway (FIJA).
    std::uint64_t A = (M | 0x800000) * std::uint64_t{1000000};
    int s = 150 - static_cast<int>(campo);
    std::uint64_t resto = A & ((std::uint64_t{1} << s) - 1),
                  medio = (std::uint64_t{1} << s) >> 1;
    std::uint64_t lejos = resto >= medio ? resto - medio : medio - resto;
    if (s == 0 || lejos > (medio >> 15))
      return n + poner_fija((A >> s) + (resto > medio), out + n);
  }
  if (campo == 0 && M == 0) {
    out[0] = '0';
    return 1;
  }
  return n + texto_pasos(campo, campo ? M | 0x800000 : M, out + n);
}
