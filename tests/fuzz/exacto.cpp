/*
 * Does floating-point arithmetic with integers alone. The four operations build their result in a
 * 256-bit Ancho, with a sticky flag for any nonzero part below its last bit, and hand it to
 * redondear_ancho, which rounds once and restores the leading bit through normalizar. Broken
 * preconditions end in fallar, which aborts. Formato sets no upper exponent, so a large result
 * stays finite until exacto_a_float turns it into an infinity.
 */
#include "exacto.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const Formato EXTENDIDO = {64, -16445};
const Formato DOBLE = {53, -1074};
const Formato SIMPLE = {24, -149};

namespace {

typedef unsigned __int128 u128;

// A 256-bit natural number, least significant word first: wide enough for
// the exact sum of two 64-bit significands kept 130 bits apart, for a
// product and for a quotient with 128 bits below the point.
struct Ancho {
  std::uint64_t w[4];
};

Ancho ancho(std::uint64_t a) { return {{a, 0, 0, 0}}; }

int longitud(const Ancho& a) {
  // The count of significant bits, 0 for zero: w[1] = 1 alone gives 65. The test also keeps zero
  // away from __builtin_clzll, which is undefined for it.
  for (int i = 3; i >= 0; --i)
    if (a.w[i]) return 64 * i + 64 - __builtin_clzll(a.w[i]);
  return 0;
}

bool bit(const Ancho& a, int i) {
  // Positions outside the number read as 0; rounding a tiny value can ask for a bit far above 255.
  return i >= 0 && i < 256 && ((a.w[i / 64] >> (i % 64)) & 1);
}

// Any set bit below bit i.
bool alguno_bajo(const Ancho& a, int i) {
  for (int k = 0; k < 4 && 64 * k < i; ++k) {
    int resto = i - 64 * k;
    // A shift by 64 is undefined, so a full word has its own mask. For i = 70, word 0 is tested
    // whole and word 1 with 0x3F.
    std::uint64_t mascara = resto >= 64 ? ~0ULL : (1ULL << resto) - 1;
    if (a.w[k] & mascara) return true;
  }
  return false;
}

Ancho izquierda(const Ancho& a, int s) {
  Ancho r = {{0, 0, 0, 0}};
  int p = s / 64, q = s % 64;
  for (int i = 3; i >= p; --i) {
    r.w[i] = a.w[i - p] << q;
    // When q is 0 nothing crosses between words, and the shift by 64 - q would be undefined.
    if (q && i - p - 1 >= 0) r.w[i] |= a.w[i - p - 1] >> (64 - q);
  }
  return r;
}

Ancho derecha(const Ancho& a, int s) {
  Ancho r = {{0, 0, 0, 0}};
  if (s >= 256) return r;
  int p = s / 64, q = s % 64;
  for (int i = 0; i + p < 4; ++i) {
    r.w[i] = a.w[i + p] >> q;
    if (q && i + p + 1 < 4) r.w[i] |= a.w[i + p + 1] << (64 - q);
  }
  return r;
}

Ancho mas(const Ancho& a, const Ancho& b) {
  Ancho r;
  unsigned llevar = 0;
  for (int i = 0; i < 4; ++i) {
    u128 s = (u128)a.w[i] + b.w[i] + llevar;
    r.w[i] = (std::uint64_t)s;
    llevar = (unsigned)(s >> 64);
  }
  return r;
}

// a - b, with a >= b.
Ancho menos(const Ancho& a, const Ancho& b) {
  Ancho r;
  unsigned prestar = 0;
  for (int i = 0; i < 4; ++i) {
    u128 s = (u128)a.w[i] - b.w[i] - prestar;
    r.w[i] = (std::uint64_t)s;
    // A negative difference wraps modulo 2^128 and fills the upper half with ones, so its lowest
    // bit is the borrow.
    prestar = (unsigned)(s >> 64) & 1;
  }
  return r;
}

void fallar(const char* que) {
  std::fprintf(stderr, "exact arithmetic: %s\n", que);
  std::abort();
}

Exacto normalizar(bool negativo, std::uint64_t sig, int exp) {
  if (sig == 0) return {negativo, 0, 0};
  int s = __builtin_clzll(sig);
  return {negativo, sig << s, exp - s};
}

// The exact value n x 2^exp, plus something strictly between 0 and one
// unit of n's last place when pegado, rounded to nearest even in f.
Exacto redondear_ancho(bool negativo, const Ancho& n, int exp, bool pegado, Formato f) {
  int L = longitud(n);
  if (L == 0) {
    if (pegado) fallar("sticky bit without a significand");
    return {negativo, 0, 0};
  }
  int corte = L - f.bits;
  // Near the bottom of the range the last bit kept must weigh 2^emin, so more bits go. In SIMPLE,
  // 2^-150 (n = 2^63, exp = -213) moves the cut from 40 to 64: q is 0 with an exact half below,
  // and the tie goes to zero.
  if (exp + corte < f.emin) corte = f.emin - exp;
  if (corte <= 0) {
    if (pegado) fallar("sticky bit on an exact value");
    return normalizar(negativo, n.w[0], exp);  // L <= bits <= 64
  }
  bool mitad = bit(n, corte - 1);
  bool resto = pegado || alguno_bajo(n, corte - 1);
  std::uint64_t q = derecha(n, corte).w[0];
  int e = exp + corte;
  // Above half rounds up; an exact half rounds up only when q is odd, so 5.5 becomes 6 and 4.5
  // becomes 4.
  if (mitad && (resto || (q & 1))) {
    // Adding one to 64 set bits would wrap to 0; the result 2^64 is stored as 2^63 with the
    // exponent one higher.
    if (q == ~0ULL) {
      q = 1ULL << 63;
      ++e;
    } else {
      ++q;
      if (f.bits < 64 && q == (1ULL << f.bits)) {
        q >>= 1;
        ++e;
      }
    }
  }
  return normalizar(negativo, q, e);
}

}  // namespace

Exacto exacto_de_float(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  bool negativo = b >> 31;
  int campo = (b >> 23) & 0xFF;
  std::uint32_t m = b & 0x7FFFFF;
  if (campo == 0xFF) fallar("infinity or NaN");
  if (campo == 0) return normalizar(negativo, m, -149);
  // The hidden bit makes m a 24-bit integer, hence 150 and not 127: 1.0f has field 127 and gives
  // 2^23 x 2^-23.
  return normalizar(negativo, m | 0x800000, campo - 150);
}

Exacto exacto_de_entero(std::uint64_t n) { return normalizar(false, n, 0); }

Exacto redondear(Exacto x, Formato f) {
  return redondear_ancho(x.negativo, ancho(x.sig), x.exp, false, f);
}

float exacto_a_float(Exacto x) {
  // Rounding comes before the range is chosen, since a carry can lift a value to infinity or from
  // the subnormals to the smallest normal. It also leaves zeros in the bits that the shifts below
  // drop.
  Exacto r = redondear(x, SIMPLE);
  std::uint32_t b = r.negativo ? 0x80000000u : 0;
  if (r.sig != 0) {
    int e = r.exp + 63;  // 2^e <= |r| < 2^(e+1)
    if (e > 127) {
      b |= 0x7F800000u;
    } else if (e >= -126) {
      b |= (std::uint32_t)(e + 127) << 23 | ((std::uint32_t)(r.sig >> 40) & 0x7FFFFF);
    } else {
      b |= (std::uint32_t)(r.sig >> (-149 - r.exp));  // a subnormal's units
    }
  }
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

bool es_cero(Exacto a) { return a.sig == 0; }

static int comparar_magnitud(Exacto a, Exacto b) {
  if (a.sig == 0 || b.sig == 0) return (a.sig != 0) - (b.sig != 0);
  // With bit 63 set in both, the larger exponent alone decides. Zero is handled first because its
  // exponent of 0 says nothing about its size.
  if (a.exp != b.exp) return a.exp < b.exp ? -1 : 1;
  return a.sig < b.sig ? -1 : a.sig > b.sig;
}

int comparar(Exacto a, Exacto b) {
  if (a.sig == 0 && b.sig == 0) return 0;
  bool na = a.sig != 0 && a.negativo, nb = b.sig != 0 && b.negativo;
  if (na != nb) return na ? -1 : 1;
  int m = comparar_magnitud(a, b);
  return na ? -m : m;
}

Exacto sumar(Exacto a, Exacto b, Formato f) {
  if (a.sig == 0 && b.sig == 0) return {a.negativo && b.negativo, 0, 0};
  if (a.sig == 0) return redondear(b, f);
  if (b.sig == 0) return redondear(a, f);
  // With the larger magnitude in a, the subtraction below cannot go negative, the result takes a's
  // sign, and hueco is at most 130, so both operands fit in 194 bits.
  if (comparar_magnitud(a, b) < 0) {
    Exacto t = a;
    a = b;
    b = t;
  }
  // Both at a scale 130 bits below a's last place: b's bits that fall
  // further down cannot tie the rounding, and only make it sticky.
  const int ESPACIO = 130;
  int base = a.exp - ESPACIO;
  Ancho A = izquierda(ancho(a.sig), ESPACIO);
  Ancho B;
  bool pegado = false;
  int hueco = b.exp - base;
  if (hueco >= 0) {
    B = izquierda(ancho(b.sig), hueco);
  } else {
    pegado = alguno_bajo(ancho(b.sig), -hueco);
    B = derecha(ancho(b.sig), -hueco);
  }
  if (a.negativo == b.negativo)
    return redondear_ancho(a.negativo, mas(A, B), base, pegado, f);
  Ancho d = menos(A, B);
  // The lost bits of b make the true difference slightly less than d. Taking one away turns them
  // into a positive excess, as the sticky flag requires: 1000 - 0.25 becomes 999 plus something.
  if (pegado) d = menos(d, ancho(1));
  if (longitud(d) == 0 && !pegado) return {false, 0, 0};
  return redondear_ancho(a.negativo, d, base, pegado, f);
}

Exacto restar(Exacto a, Exacto b, Formato f) {
  b.negativo = !b.negativo;
  return sumar(a, b, f);
}

Exacto multiplicar(Exacto a, Exacto b, Formato f) {
  bool negativo = a.negativo != b.negativo;
  if (a.sig == 0 || b.sig == 0) return {negativo, 0, 0};
  u128 p = (u128)a.sig * b.sig;
  Ancho n = {{(std::uint64_t)p, (std::uint64_t)(p >> 64), 0, 0}};
  return redondear_ancho(negativo, n, a.exp + b.exp, false, f);
}

Exacto dividir(Exacto a, Exacto b, Formato f) {
  if (b.sig == 0) fallar("division by zero");
  bool negativo = a.negativo != b.negativo;
  if (a.sig == 0) return {negativo, 0, 0};
  // (a.sig x 2^128) / b.sig, word by word from the top: at least 127
  // bits of quotient, and the remainder says whether anything is left.
  Ancho num = {{0, 0, a.sig, 0}};
  Ancho q = {{0, 0, 0, 0}};
  u128 resto = 0;
  for (int i = 3; i >= 0; --i) {
    u128 parcial = resto << 64 | num.w[i];
    // resto is below b.sig, so each partial quotient fits in one word.
    q.w[i] = (std::uint64_t)(parcial / b.sig);
    resto = parcial % b.sig;
  }
  return redondear_ancho(negativo, q, a.exp - b.exp - 128, resto != 0, f);
}

Exacto exacto_potencia10(unsigned n, Formato f) {
  Exacto producto = exacto_de_entero(1), base = exacto_de_entero(10);
  while (n != 0) {
    // Bits are used from the lowest up, which fixes where the roundings fall: n = 5 takes 10,
    // squares twice to 10^4, then multiplies to 10^5.
    if (n & 1u) producto = multiplicar(producto, base, f);
    n >>= 1;
    if (n != 0) base = multiplicar(base, base, f);
  }
  return producto;
}

std::uint64_t parte_entera(Exacto a) {
  // At -64 or below the value is less than 1, and the shift would be undefined. The exponents left
  // shift by 1 to 63: 10 is stored as 10 x 2^60 with exponent -60.
  if (a.sig == 0 || a.exp <= -64) return 0;
  if (a.exp >= 0) fallar("integer part out of range");
  return a.sig >> -a.exp;
}
