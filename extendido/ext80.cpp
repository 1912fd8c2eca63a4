// The x87 80-bit extended format in integer arithmetic. Each operation
// takes the common case (two normal operands) straight to the integer core
// and leaves zeros, subnormals, infinities, NaNs and the encodings the x87
// refuses to one slow path per operation. Every nonzero finite result of
// a sum, difference, product or quotient goes through redondear, every
// nonzero finite store to single precision through redondear_float, and
// every ties decision through sube. The rest is assembled directly: zeros,
// infinities and NaNs, and the results exact by construction (the
// conversions from float, double, int and unsigned 64-bit integer, and
// negation); the truncation to int discards the fraction, no rounding.
#include "ext80.h"

#include "contrato.h"

#include <cstdlib>
#include <cstring>

namespace {

typedef unsigned __int128 u128;
using std::uint16_t;
using std::uint32_t;
using std::uint64_t;

constexpr int SESGO = 16383;
constexpr int EXP_INF = 0x7FFF;
constexpr uint64_t BIT_ENTERO = 1ull << 63;
constexpr uint64_t BIT_SILENCIO = 1ull << 62;  // set in a quiet NaN
constexpr uint64_t MITAD = 1ull << 63;         // the round bit, alone, in a remainder

// The x87's answer to an invalid operation: the "real indefinite".
constexpr ext80 NAN_POR_DEFECTO = {0xC000000000000000ull, 0xFFFF};

void abortar(unsigned) { std::abort(); }

// Every exception of every operation is raised here, and only here.
inline void levantar(unsigned f) {
  ext80_excepciones |= f;
  if (__builtin_expect((f & ext80_trampas) != 0, 0)) {
    ext80_al_atrapar(f & ext80_trampas);
    REQUIERE(!"ext80_al_atrapar returned");
  }
}

inline int exponente(ext80 a) { return a.signexp & 0x7FFF; }
inline bool signo(ext80 a) { return a.signexp >> 15; }
inline ext80 armar(bool s, int e, uint64_t sig) {
  return {sig, uint16_t((unsigned(s) << 15) | unsigned(e))};
}

inline int ceros_delante(uint64_t x) { return __builtin_clzll(x); }  // x != 0

// Round to nearest: whether a significand whose last kept bit is lsb and
// whose discarded bits, left-aligned, are resto must go up by one unit.
// A tie goes to the even neighbour.
// Written without branches: which way a rounding goes is data, and the
// predictor would guess it wrong half the time.
inline uint64_t sube(uint64_t lsb, uint64_t resto) {
  return uint64_t(resto > MITAD) | (uint64_t(resto == MITAD) & lsb & 1);
}

// (hi:lo) >> n, with every bit shifted out OR-ed into the lowest bit, so
// that the rounding still sees an inexact tail.
inline u128 desplazar_pegajoso(u128 x, int n) {
  if (n == 0) return x;
  if (n >= 128) return x != 0;
  return (x >> n) | u128((x << (128 - n)) != 0);
}

enum Clase { CERO, FINITO, INFINITO, NAN_, NO_VALIDO };

// Unnormals, pseudo-infinities and pseudo-NaNs are not numbers to the x87
// (every operation on them is invalid); a pseudo-denormal (exponent 0 with
// the integer bit set) is read as the exponent-1 value it spells.
Clase clase(ext80 a) {
  int e = exponente(a);
  bool entero = a.signif >> 63;
  if (e == EXP_INF) {
    if (!entero) return NO_VALIDO;
    return (a.signif << 1) ? NAN_ : INFINITO;
  }
  if (e == 0) return a.signif ? FINITO : CERO;
  return entero ? FINITO : NO_VALIDO;
}

inline bool es_nan(ext80 a) { return clase(a) == NAN_; }
inline bool es_senalizadora(ext80 a) { return es_nan(a) && !(a.signif & BIT_SILENCIO); }
inline ext80 silenciar(ext80 a) { return {a.signif | BIT_SILENCIO, a.signexp}; }

// A finite nonzero operand as a significand with bit 63 set and an
// exponent, which for a subnormal falls below 1.
inline void normalizar(uint64_t& sig, int& e) {
  if (e == 0) {
    int k = ceros_delante(sig);
    sig <<= k;
    e = 1 - k;
  }
}

#define RARO __attribute__((noinline))  // kept out of the fast paths

// redondear's rare cases: a result above the normal range, which overflows
// to infinity, or below it. Tininess is judged after rounding (as if the
// exponent were unbounded), and a tiny result raises underflow only when
// it is also inexact: that is what the x87 does with underflow masked.
RARO ext80 redondear_extremo(bool s, int e, uint64_t sig, uint64_t resto) {
  if (e >= EXP_INF) {
    levantar(EXT80_DESBORDE | EXT80_INEXACTA);
    return armar(s, EXP_INF, BIT_ENTERO);
  }
  bool diminuto = e < 0 || !(sig == ~0ull && sube(sig, resto));
  u128 x = desplazar_pegajoso(u128(sig) << 64 | resto, 1 - e);
  sig = uint64_t(x >> 64);
  resto = uint64_t(x);
  if (resto) {
    sig += sube(sig, resto);  // may reach 2^63: the smallest normal
    levantar(EXT80_INEXACTA | (diminuto ? EXT80_SUBDESBORDE : 0));
  }
  return armar(s, int(sig >> 63), sig);
}

// The value (sig + resto / 2^64) * 2^(e - SESGO - 63), with bit 63 of sig
// set, rounded to the format.
inline ext80 redondear(bool s, int e, uint64_t sig, uint64_t resto) {
  if (__builtin_expect(unsigned(e - 1) < unsigned(EXP_INF - 1), 1)) {
    uint64_t mas = sube(sig, resto);
    uint64_t r = sig + mas;
    if (__builtin_expect(r >= mas, 1)) {
      levantar(resto ? EXT80_INEXACTA : 0);
      return armar(s, e, r);
    }
    // All ones rounded up: the next binade, unless that overflows.
    if (e + 1 < EXP_INF) {
      levantar(EXT80_INEXACTA);
      return armar(s, e + 1, BIT_ENTERO);
    }
    e = EXP_INF;
  }
  return redondear_extremo(s, e, sig, resto);
}

// A significand of 128 bits (hi:lo, nonzero) of the value
// (hi + lo / 2^64) * 2^(e - SESGO - 63), normalised and rounded.
inline ext80 redondear128(bool s, int e, uint64_t hi, uint64_t lo) {
  if (__builtin_expect(hi == 0, 0)) {
    hi = lo, lo = 0;
    e -= 64;
  }
  int k = ceros_delante(hi);
  hi = hi << k | (lo >> 1 >> (63 - k));  // no branch for k = 0
  lo <<= k;
  return redondear(s, e - k, hi, lo);
}

// m * 2^-d as a 128-bit significand (hi:lo) with the bits shifted out past
// lo OR-ed into its lowest bit. Below 64 places nothing is lost.
inline void alinear(uint64_t m, int d, uint64_t& hi, uint64_t& lo) {
  if (__builtin_expect(d < 64, 1)) {
    hi = m >> d;
    lo = d ? m << (64 - d) : 0;
  } else if (d < 128) {
    hi = 0;
    lo = m >> (d - 64) | uint64_t(d > 64 && (m << (128 - d)) != 0);
  } else {
    hi = 0;
    lo = 1;  // m is not zero
  }
}

// The result of an operation that has a NaN or a refused encoding among
// its operands, as the x87 makes it: a refused encoding or a signalling
// NaN is invalid; of two NaNs a quiet one beats a signalling one, then the
// larger significand wins, then the positive one.
ext80 nan_de(ext80 a, ext80 b, Clase ca, Clase cb) {
  if (ca == NO_VALIDO || cb == NO_VALIDO) {
    levantar(EXT80_INVALIDA);
    return NAN_POR_DEFECTO;
  }
  bool sa = es_senalizadora(a), sb = es_senalizadora(b);
  if (sa || sb) levantar(EXT80_INVALIDA);
  if (ca == NAN_ && cb == NAN_) {
    if (sa != sb) return sa ? b : a;
    if (a.signif != b.signif) return silenciar(a.signif > b.signif ? a : b);
    return silenciar(signo(a) ? b : a);
  }
  return silenciar(ca == NAN_ ? a : b);
}

inline bool normal(int e, uint64_t sig) {
  return unsigned(e - 1) < unsigned(EXP_INF - 1) && (sig >> 63);
}

// The sum of two finite nonzero values with normalised significands and
// the signs sa, sb. Choices that depend on the data are made with masks,
// not branches, which the predictor would guess wrong half the time.
inline ext80 sumar_nucleo(bool sa, int ea, uint64_t ma, bool sb, int eb, uint64_t mb) {
  // The larger exponent first (a subnormal's is down to -62). Of two equal
  // exponents the order may be wrong; a difference then borrows, below.
  int d = ea - eb;
  bool cambiar = d < 0;
  uint64_t mm = 0 - uint64_t(cambiar);
  uint64_t tm = (ma ^ mb) & mm;
  uint64_t m1 = ma ^ tm, m2 = mb ^ tm;
  int e1 = cambiar ? eb : ea;
  d = cambiar ? -d : d;
  bool s1 = cambiar ? sb : sa;
  uint64_t hi, lo;
  alinear(m2, d, hi, lo);
  if (sa == sb) {
    uint64_t h = m1 + hi;
    uint64_t c = h < m1;  // carried into bit 64: one place right, sticky kept
    lo = (lo >> c) | ((h << 63) & (0 - c)) | (lo & c);
    h = (h >> c) | (c << 63);
    return redondear(s1, e1 + int(c), h, lo);
  }
  uint64_t resta = hi + (lo != 0);  // no carry: hi is below 2^63 when lo is not 0
  uint64_t h = m1 - resta;
  // A borrow only with equal exponents (lo is 0 then): the second
  // magnitude was the larger, so the difference is negated, sign and all.
  uint64_t presto = 0 - uint64_t(m1 < resta);
  h = (h ^ presto) - presto;
  s1 ^= presto & 1;
  lo = 0 - lo;
  if ((h | lo) == 0) return armar(false, 0, 0);  // exact cancellation is +0
  return redondear128(s1, e1, h, lo);
}

// a + b with b's sign taken as sb (b itself still names the NaN to pass
// on), when one of them is not a normal number.
RARO ext80 sumar_especial(ext80 a, ext80 b, bool sb) {
  int ea = exponente(a), eb = exponente(b);
  uint64_t ma = a.signif, mb = b.signif;
  bool sa = signo(a);
  Clase ca = clase(a), cb = clase(b);
  if (ca >= NAN_ || cb >= NAN_) return nan_de(a, b, ca, cb);
  if (ca == INFINITO || cb == INFINITO) {
    if (ca == INFINITO && cb == INFINITO && sa != sb) {
      levantar(EXT80_INVALIDA);
      return NAN_POR_DEFECTO;
    }
    return ca == INFINITO ? a : armar(sb, EXP_INF, BIT_ENTERO);
  }
  if (ca == CERO && cb == CERO) return armar(sa && sb, 0, 0);
  // x + 0 is x itself, through the rounding so that a pseudo-denormal
  // comes out as the normal number it spells.
  if (cb == CERO) {
    normalizar(ma, ea);
    return redondear(sa, ea, ma, 0);
  }
  if (ca == CERO) {
    normalizar(mb, eb);
    return redondear(sb, eb, mb, 0);
  }
  normalizar(ma, ea);
  normalizar(mb, eb);
  return sumar_nucleo(sa, ea, ma, sb, eb, mb);
}

inline ext80 sumar_con_signo(ext80 a, ext80 b, bool sb) {
  int ea = exponente(a), eb = exponente(b);
  if (__builtin_expect(!(normal(ea, a.signif) && normal(eb, b.signif)), 0))
    return sumar_especial(a, b, sb);
  return sumar_nucleo(signo(a), ea, a.signif, sb, eb, b.signif);
}

}  // namespace

thread_local unsigned ext80_excepciones = 0;
thread_local unsigned ext80_trampas = 0;
thread_local void (*ext80_al_atrapar)(unsigned) = abortar;

namespace {

// A float or double that is not normal: its sign, its exponent field at the
// top (e_max) or zero, and its fraction set at bits 62 down. Subnormals are
// normalised; a signalling NaN is invalid and comes out quieted.
RARO ext80 de_binario_especial(bool s, bool e_max, uint64_t frac, int e_subnormal) {
  if (e_max) {
    if (frac == 0) return armar(s, EXP_INF, BIT_ENTERO);
    if (!(frac & BIT_SILENCIO)) levantar(EXT80_INVALIDA);
    return armar(s, EXP_INF, BIT_ENTERO | BIT_SILENCIO | frac);
  }
  if (frac == 0) return armar(s, 0, 0);
  int k = ceros_delante(frac);
  return armar(s, e_subnormal + 1 - k, frac << k);
}

}  // namespace

ext80 ext80_de_float(float x) {
  uint32_t u;
  std::memcpy(&u, &x, sizeof u);
  bool s = u >> 31;
  int e = (u >> 23) & 0xFF;
  uint64_t frac = uint64_t(u & 0x7FFFFF) << 40;
  if (__builtin_expect(e == 0 || e == 0xFF, 0))
    return de_binario_especial(s, e == 0xFF, frac, SESGO - 127);
  return armar(s, e - 127 + SESGO, BIT_ENTERO | frac);
}

ext80 ext80_de_double(double x) {
  uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  bool s = u >> 63;
  int e = (u >> 52) & 0x7FF;
  uint64_t frac = (u & 0xFFFFFFFFFFFFFull) << 11;
  if (__builtin_expect(e == 0 || e == 0x7FF, 0))
    return de_binario_especial(s, e == 0x7FF, frac, SESGO - 1023);
  return armar(s, e - 1023 + SESGO, BIT_ENTERO | frac);
}

ext80 ext80_de_entero(std::int32_t i) {
  if (i == 0) return armar(false, 0, 0);
  uint64_t m = i < 0 ? 0 - uint64_t(std::int64_t(i)) : uint64_t(i);
  int k = ceros_delante(m);
  return armar(i < 0, SESGO + 63 - k, m << k);
}

ext80 ext80_de_natural(std::uint64_t u) {
  if (u == 0) return armar(false, 0, 0);
  int k = ceros_delante(u);
  return armar(false, SESGO + 63 - k, u << k);
}

ext80 ext80_sumar(ext80 a, ext80 b) { return sumar_con_signo(a, b, signo(b)); }
ext80 ext80_restar(ext80 a, ext80 b) { return sumar_con_signo(a, b, !signo(b)); }

ext80 ext80_negar(ext80 a) { return {a.signif, uint16_t(a.signexp ^ 0x8000)}; }

namespace {

// The product of two finite nonzero values with normalised significands.
inline ext80 multiplicar_nucleo(bool s, int ea, uint64_t ma, int eb, uint64_t mb) {
  u128 p = u128(ma) * mb;  // in [2^126, 2^128)
  int c = int(p >> 127);
  p <<= 1 - c;
  return redondear(s, ea + eb - SESGO + c, uint64_t(p >> 64), uint64_t(p));
}

RARO ext80 multiplicar_especial(ext80 a, ext80 b) {
  int ea = exponente(a), eb = exponente(b);
  uint64_t ma = a.signif, mb = b.signif;
  bool s = signo(a) != signo(b);
  Clase ca = clase(a), cb = clase(b);
  if (ca >= NAN_ || cb >= NAN_) return nan_de(a, b, ca, cb);
  if (ca == INFINITO || cb == INFINITO) {
    if (ca == CERO || cb == CERO) {
      levantar(EXT80_INVALIDA);
      return NAN_POR_DEFECTO;
    }
    return armar(s, EXP_INF, BIT_ENTERO);
  }
  if (ca == CERO || cb == CERO) return armar(s, 0, 0);
  normalizar(ma, ea);
  normalizar(mb, eb);
  return multiplicar_nucleo(s, ea, ma, eb, mb);
}

// (alto:bajo) / d and its remainder r, for alto < d: the quotient fits in
// 64 bits. x86-64 divides so in one instruction, which the compiler's
// general 128-bit division reaches only after tests of its own; elsewhere
// that division it is.
inline uint64_t dividir_128(uint64_t alto, uint64_t bajo, uint64_t d, uint64_t& r) {
#if defined(__x86_64__)
  uint64_t q;
  __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(bajo), "d"(alto), "rm"(d) : "cc");
  return q;
#else
  u128 n = u128(alto) << 64 | bajo;
  uint64_t q = uint64_t(n / d);
  r = bajo - q * d;
  return q;
#endif
}

// The quotient of two finite nonzero values with normalised significands:
// 64 bits of quotient with the top one set, and from the remainder whether
// the rest is below, at or above one half.
inline ext80 dividir_nucleo(bool s, int ea, uint64_t ma, int eb, uint64_t mb) {
  int c = ma >= mb;
  u128 n = u128(ma) << (64 - c);
  uint64_t r;
  uint64_t q = dividir_128(uint64_t(n >> 64), uint64_t(n), mb, r);
  bool mitad = r == mb - r, encima = r > mb - r;
  uint64_t resto = uint64_t(mitad | encima) << 63 | uint64_t(r != 0 && !mitad);
  return redondear(s, ea - eb + SESGO - 1 + c, q, resto);
}

RARO ext80 dividir_especial(ext80 a, ext80 b) {
  int ea = exponente(a), eb = exponente(b);
  uint64_t ma = a.signif, mb = b.signif;
  bool s = signo(a) != signo(b);
  Clase ca = clase(a), cb = clase(b);
  if (ca >= NAN_ || cb >= NAN_) return nan_de(a, b, ca, cb);
  if ((ca == INFINITO && cb == INFINITO) || (ca == CERO && cb == CERO)) {
    levantar(EXT80_INVALIDA);
    return NAN_POR_DEFECTO;
  }
  if (ca == INFINITO || cb == CERO) {
    if (ca == FINITO) levantar(EXT80_DIVISION_CERO);
    return armar(s, EXP_INF, BIT_ENTERO);
  }
  if (ca == CERO || cb == INFINITO) return armar(s, 0, 0);
  normalizar(ma, ea);
  normalizar(mb, eb);
  return dividir_nucleo(s, ea, ma, eb, mb);
}

}  // namespace

ext80 ext80_multiplicar(ext80 a, ext80 b) {
  int ea = exponente(a), eb = exponente(b);
  if (__builtin_expect(!(normal(ea, a.signif) && normal(eb, b.signif)), 0))
    return multiplicar_especial(a, b);
  return multiplicar_nucleo(signo(a) != signo(b), ea, a.signif, eb, b.signif);
}

ext80 ext80_dividir(ext80 a, ext80 b) {
  int ea = exponente(a), eb = exponente(b);
  if (__builtin_expect(!(normal(ea, a.signif) && normal(eb, b.signif)), 0))
    return dividir_especial(a, b);
  return dividir_nucleo(signo(a) != signo(b), ea, a.signif, eb, b.signif);
}

namespace {

// -1, 0 or 1 as a is below, equal to or above b, both numbers (zeros of
// either sign are equal, a pseudo-denormal equals the normal it spells).
int comparar(ext80 a, ext80 b) {
  Clase ca = clase(a), cb = clase(b);
  int da = ca == CERO ? 0 : signo(a) ? -1 : 1;
  int db = cb == CERO ? 0 : signo(b) ? -1 : 1;
  if (da != db) return da < db ? -1 : 1;
  if (da == 0) return 0;
  int ea = exponente(a), eb = exponente(b);
  uint64_t ma = a.signif, mb = b.signif;
  normalizar(ma, ea);
  normalizar(mb, eb);
  int c = ea != eb ? (ea < eb ? -1 : 1) : ma != mb ? (ma < mb ? -1 : 1) : 0;
  return da * c;
}

// The ordered comparison (fcomi) finds any NaN or refused encoding invalid.
bool comparar_ordenado(ext80 a, ext80 b, bool o_igual) {
  if (clase(a) >= NAN_ || clase(b) >= NAN_) {
    levantar(EXT80_INVALIDA);
    return false;
  }
  int c = comparar(a, b);
  return c < 0 || (o_igual && c == 0);
}

}  // namespace

bool ext80_menor(ext80 a, ext80 b) { return comparar_ordenado(a, b, false); }
bool ext80_menor_igual(ext80 a, ext80 b) { return comparar_ordenado(a, b, true); }

// The unordered comparison (fucomi) lets a quiet NaN pass without a word.
bool ext80_igual(ext80 a, ext80 b) {
  Clase ca = clase(a), cb = clase(b);
  if (ca >= NAN_ || cb >= NAN_) {
    if (ca == NO_VALIDO || cb == NO_VALIDO || es_senalizadora(a) || es_senalizadora(b))
      levantar(EXT80_INVALIDA);
    return false;
  }
  return comparar(a, b) == 0;
}

namespace {

// redondear_float's rare cases: the top binade, where rounding may
// overflow to infinity, and results below the normal range.
RARO uint32_t redondear_float_extremo(uint32_t signo_f, unsigned f, int e, uint32_t m,
                                      uint64_t resto) {
  if (e > 0 && e < 0xFF) {
    if (resto && sube(m, resto) && ++m == 0x1000000) {
      m = 0x800000;
      ++e;
    }
    if (e < 0xFF) {
      if (f) levantar(f);
      return signo_f | uint32_t(e) << 23 | (m & 0x7FFFFF);
    }
  }
  if (e >= 0xFF) {
    levantar(EXT80_DESBORDE | EXT80_INEXACTA);
    return signo_f | 0x7F800000;
  }
  bool diminuto = e < 0 || !(m == 0xFFFFFF && sube(m, resto));
  u128 x = desplazar_pegajoso(u128(m) << 64 | resto, 1 - e);
  m = uint32_t(x >> 64);
  resto = uint64_t(x);
  if (resto) {
    if (sube(m, resto)) ++m;  // may reach 2^23: the smallest normal
    levantar(EXT80_INEXACTA | (diminuto ? EXT80_SUBDESBORDE : 0));
  }
  return signo_f + m;  // bit 23 of m, if set, is exponent 1
}

// The value (m + resto / 2^64) * 2^(e - 127 - 23), bit 23 of m set,
// rounded to single precision, with the x87's tininess rule.
inline uint32_t redondear_float(bool s, int e, uint32_t m, uint64_t resto) {
  uint32_t signo_f = uint32_t(s) << 31;
  unsigned f = resto ? EXT80_INEXACTA : 0;
  // Below the top binade no rounding can overflow, so the common case
  // takes no branch on the data: a carry out of the significand (m
  // reaching 2^24) runs into the exponent field as the next binade's.
  if (__builtin_expect(unsigned(e - 1) < 0xFDu, 1)) {
    m += uint32_t(sube(m, resto));
    levantar(f);
    return signo_f + (uint32_t(e - 1) << 23) + m;
  }
  return redondear_float_extremo(signo_f, f, e, m, resto);
}

// A value that is not a normal number, stored to single precision.
RARO uint32_t a_float_especial(ext80 a) {
  bool s = signo(a);
  switch (clase(a)) {
    case NO_VALIDO:
      levantar(EXT80_INVALIDA);
      return 0xFFC00000;
    case NAN_:
      if (es_senalizadora(a)) levantar(EXT80_INVALIDA);
      return uint32_t(s) << 31 | 0x7FC00000 | uint32_t(a.signif >> 40 & 0x3FFFFF);
    case INFINITO:
      return uint32_t(s) << 31 | 0x7F800000;
    case CERO:
      return uint32_t(s) << 31;
    default: {
      int e = exponente(a);
      uint64_t m = a.signif;
      normalizar(m, e);
      return redondear_float(s, e - SESGO + 127, uint32_t(m >> 40), m << 24);
    }
  }
}

}  // namespace

float ext80_a_float(ext80 a) {
  int e = exponente(a);
  uint32_t u = __builtin_expect(normal(e, a.signif), 1)
                   ? redondear_float(signo(a), e - SESGO + 127, uint32_t(a.signif >> 40),
                                     a.signif << 24)
                   : a_float_especial(a);
  float x;
  std::memcpy(&x, &u, sizeof x);
  return x;
}

std::int32_t ext80_truncar(ext80 a) {
  const std::int32_t INDEFINIDO = INT32_MIN;
  Clase c = clase(a);
  if (c == CERO) return 0;
  if (c != FINITO) {
    levantar(EXT80_INVALIDA);
    return INDEFINIDO;
  }
  int e = exponente(a);
  uint64_t m = a.signif;
  normalizar(m, e);
  int p = e - SESGO;  // 2^p <= |a| < 2^(p+1)
  if (p < 0) {
    levantar(EXT80_INEXACTA);
    return 0;
  }
  if (p > 31) {
    levantar(EXT80_INVALIDA);
    return INDEFINIDO;
  }
  uint64_t entero = m >> (63 - p);
  bool fraccion = (m << (p + 1)) != 0;
  bool s = signo(a);
  if (entero > (s ? 0x80000000ull : 0x7FFFFFFFull)) {
    levantar(EXT80_INVALIDA);
    return INDEFINIDO;
  }
  if (fraccion) levantar(EXT80_INEXACTA);
  return s ? std::int32_t(0 - entero) : std::int32_t(entero);
}
