#include "leer_real.h"

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "extendido.h"
#include "leer_signo.h"
#include "potencia10.h"

// Past this the next "v = d + v x 10" could leave the extended range
// (about 1.19e4932): further digits of the integer part then only scale
// the value, and further decimals are below anything a float can hold.
// It is 100 times 1e308 (the double) sixteen times over, each product
// rounded to the extended type: about 1e4930, near enough, as only the
// order of magnitude matters. Written as its bits, so that it needs no
// arithmetic when the program or a library is loaded.
#if defined(EXTENDIDO_SOFTWARE)
static constexpr ext80 V_MAX_BITS = {0x89B634E7457000ECull, 0x7FF8};
#else
static constexpr long double V_MAX_BITS = 0x8.9B634E7457000ECp+16374L;
#endif
// No exponent past this can change the outcome: it is far outside the
// double range whatever the digits before it.
static const long long EXPONENTE_MAX = 1000000000LL;
// The largest power of ten in the double range, and the decimal exponent
// below which no value of v, however many digits it had, reaches the
// smallest float.
enum { POTENCIA_MAX = DBL_MAX_10_EXP, BAJO_TODO = 4932 + 46 };

// Below 2^64 every "v = d + v x 10" is exact, in the extended type as in
// integers: the digits gather in a 64-bit integer, as cheap as that is,
// and move to the extended type, exactly, when the next one might not fit.
static const std::uint64_t ENTERO_MAX = 1844674407370955160u;  // x 10 + 9 < 2^64

struct Mantisa {
  std::uint64_t entero;
  bool en_entero;  // the digits so far are in entero, not yet in v
  ext v;
  long long n;  // decimal places to scale by: the value is v x 10^n
  bool cifras;
};

// One digit of the integer part (decimal false) or after the point.
static void sumar_cifra(Mantisa& m, int c, bool decimal) {
  m.cifras = true;
  if (m.en_entero && m.entero > ENTERO_MAX) {
    m.v = de_natural(m.entero);
    m.en_entero = false;
  }
  if (m.en_entero) {
    m.entero = m.entero * 10 + static_cast<unsigned>(c - '0');
  } else if (m.v > ext::de(V_MAX_BITS)) {
    if (!decimal) ++m.n;
    return;
  } else {
    m.v = ext(c - '0') + m.v * ext(10);
  }
  if (decimal) --m.n;
}

// The common number read straight from the buffer: up to 19 digits, below
// 10^19 < 2^64, with or without a point, ended inside the buffer by a byte
// that no rule joins to it: not a digit, ".", "e" or "E", nor the carriage
// return that is dropped (it may stand between two digits). A 0x1A ends the
// number as any other byte would, and the next look finds the end there.
// Anything else is left to the reading byte by byte, with nothing taken.
// c is the byte at the reading position.
static bool leer_corto(Entrada& in, int c, Mantisa& m) {
  if (in.saltar_linea || in.terminada || in.pos >= in.len || in.buf[in.pos] != c)
    return false;
  const unsigned char* p = in.buf + in.pos;
  const unsigned char* const fin = in.buf + in.len;
  std::uint64_t v = 0;
  int cifras = 0;
  for (; p < fin && es_cifra(*p); ++p, ++cifras) v = v * 10 + (*p - '0');
  int enteras = cifras;
  if (p < fin && *p == '.')
    for (++p; p < fin && es_cifra(*p); ++p, ++cifras) v = v * 10 + (*p - '0');
  if (p == fin || cifras == 0 || cifras > 19) return false;
  if (*p == 'e' || *p == 'E' || *p == ENTRADA_CR) return false;
  m.entero = v;
  m.n = enteras - cifras;
  m.cifras = true;
  in.pos = static_cast<std::size_t>(p - in.buf);
  return true;
}

// The signed exponent right after "e", blanks not skipped; false when no
// digit follows the sign.
static bool leer_exponente(Entrada& in, long long& exponente) {
  int c = entrada_mirar(in);
  bool negativo = leer_signo(in, c);
  if (!es_cifra(c)) return false;
  long long a = 0;
  for (; es_cifra(c); c = entrada_mirar(in)) {
    if (a < EXPONENTE_MAX) a = a * 10 + (c - '0');
    entrada_tomar(in);
  }
  exponente = negativo ? -a : a;
  return true;
}

// 10^n in double for n up to 22, exactly: 5^22 < 2^53, so no product of
// the rule's square-and-multiply rounds and the table holds its results.
static const double EXACTA[23] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

static double potencia_double(unsigned a) {
  return a < 23 ? EXACTA[a] : potencia10<double>(a);
}

// The float of v x 10^n worked out in double, where it cannot differ from
// the rule's. With v below 2^53 and |n| up to 22, v and 10^|n| are exact
// doubles and the exact quotient (or product) q is the same in both. The
// rule rounds q to 64 bits, qe, then to a float; in double q is rounded to
// 53 bits, qd. Both lie within half a 53-bit unit of q. So if qd lies
// more than one 53-bit unit from every point halfway between two floats,
// no such point lies between qd, q and qe, nor on any of them, and all
// three round to the same float. The halfway point is 2^28 in the low 29
// bits of qd's significand: qd stands unless they are 2^28 - 1, 2^28 or
// 2^28 + 1 (3 in 2^29), and only for a normal float (between subnormals
// the halfway points lie elsewhere). False where the rule's steps decide.
static bool en_double(std::uint64_t v, long long n, float& r) {
  if (v >= std::uint64_t{1} << 53 || n < -22 || n > 22) return false;
  double d = n < 0 ? static_cast<double>(v) / EXACTA[-n] : static_cast<double>(v) * EXACTA[n];
  std::uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  int e = static_cast<int>(b >> 52) - 1023;  // d >= 0
  std::uint32_t bajo = static_cast<std::uint32_t>(b) & ((1u << 29) - 1);
  if (e < FLT_MIN_EXP - 1 || e >= FLT_MAX_EXP - 1 || bajo - ((1u << 28) - 1) <= 2)
    return false;
  r = static_cast<float>(d);
  return true;
}

// v x 10^n, with 10^|n| in double precision and the product or quotient in
// extended. A product outside the double range is beyond every float, and
// stands as the largest double. A quotient whose divisor would leave the
// double range is made in steps of 10^308 each: a long run of decimals
// (4.5 followed by 308 zeros) or many digits before a large negative
// exponent still give their value, not zero.
static ext escalar(ext v, long long n) {
  if (n == 0 || v == ext(0)) return v;
  unsigned long long a = n < 0 ? -n : n;
  if (n > 0) {
    if (a > POTENCIA_MAX) return ext(DBL_MAX);
    ext p = ext(potencia_double(static_cast<unsigned>(a)));
    return v > ext(DBL_MAX) / p ? ext(DBL_MAX) : v * p;
  }
  if (a > BAJO_TODO) return ext(0);
  ext r = v;
  for (; a > POTENCIA_MAX; a -= POTENCIA_MAX) r = r / ext(potencia10<double>(POTENCIA_MAX));
  r = r / ext(potencia_double(static_cast<unsigned>(a)));
  return r < ext(DBL_MIN) ? ext(0) : r;
}

// Rounds to single precision, the largest float standing for anything
// beyond it rather than an infinity.
static float a_simple(ext r) { return r > ext(FLT_MAX) ? FLT_MAX : a_float(r); }

// The value read, v x 10^n rounded to a float, with its sign.
static Lectura tomar(Mantisa& m, bool negativo, float& x) {
  float r;
  if (!m.en_entero || !en_double(m.entero, m.n, r)) {
    if (m.en_entero) m.v = de_natural(m.entero);
    r = a_simple(escalar(m.v, m.n));
  }
  x = negativo ? -r : r;
  return LEIDO;
}

Lectura leer_real(Entrada& in, float& x) {
  if (in.estado != LEIDO) return in.estado;
  int c = entrada_saltar_blancos(in);
  if (c == -1) return in.estado = FIN;

  bool negativo = leer_signo(in, c);
  Mantisa m = {0, true, ext(0), 0, false};
  if (leer_corto(in, c, m)) return tomar(m, negativo, x);
  for (; es_cifra(c); c = entrada_mirar(in)) {
    sumar_cifra(m, c, false);
    entrada_tomar(in);
  }
  if (c == '.') {
    entrada_tomar(in);
    for (c = entrada_mirar(in); es_cifra(c); c = entrada_mirar(in)) {
      sumar_cifra(m, c, true);
      entrada_tomar(in);
    }
  }
  if (!m.cifras) return entrada_fallar(in);
  if (c == 'e' || c == 'E') {
    entrada_tomar(in);
    long long exponente;
    if (!leer_exponente(in, exponente)) return entrada_fallar(in);
    m.n += exponente;
  }

  return tomar(m, negativo, x);
}
