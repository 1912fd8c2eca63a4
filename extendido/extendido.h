// Extended precision: every intermediate of both programs is an x87 80-bit
// value with a 64-bit significand, rounded to nearest even after each step.
// `ext` is the one type that carries it. Where long double is the x87
// format (x86-64 Linux and Windows) it is the hardware's; everywhere else,
// and with EXTENDIDO_SOFTWARE, it is ext80, the same format in integer
// arithmetic, so that every platform computes the same bits.
#pragma once

#include <cstdint>

#include "contrato.h"
#include "ext80.h"

#if !defined(EXTENDIDO_SOFTWARE)
#include <cfloat>
#include <cstring>
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "hardware extended precision needs long double to be the x87 "
              "80-bit format; build with EXTENDIDO_SOFTWARE elsewhere");
#endif

struct ext {
#if defined(EXTENDIDO_SOFTWARE)
  typedef ext80 Valor;
  ext(float f) : v(ext80_de_float(f)) {}
  ext(double d) : v(ext80_de_double(d)) {}
  ext(int i) : v(ext80_de_entero(i)) {}
#else
  typedef long double Valor;
  ext(float f) : v(f) {}
  ext(double d) : v(d) {}
  ext(int i) : v(i) {}
#endif
  ext() = default;
  static ext de(Valor x) {
    ext e;
    e.v = x;
    return e;
  }
  Valor v;
};

#if defined(EXTENDIDO_SOFTWARE)

inline ext operator+(ext a, ext b) { return ext::de(ext80_sumar(a.v, b.v)); }
inline ext operator-(ext a, ext b) { return ext::de(ext80_restar(a.v, b.v)); }
inline ext operator*(ext a, ext b) { return ext::de(ext80_multiplicar(a.v, b.v)); }
inline ext operator/(ext a, ext b) { return ext::de(ext80_dividir(a.v, b.v)); }
inline ext operator-(ext a) { return ext::de(ext80_negar(a.v)); }
inline bool operator==(ext a, ext b) { return ext80_igual(a.v, b.v); }
inline bool operator<(ext a, ext b) { return ext80_menor(a.v, b.v); }
inline bool operator<=(ext a, ext b) { return ext80_menor_igual(a.v, b.v); }

// Rounded once to single precision, nearest with ties to even.
inline float a_float(ext a) { return ext80_a_float(a.v); }
// Truncated toward zero; outside the int range or NaN: the invalid
// exception and INT32_MIN, as the x87 gives them.
inline std::int32_t truncar(ext a) { return ext80_truncar(a.v); }

// The value's bits in the x87 format.
inline ext80 bits(ext a) { return a.v; }

// An unsigned 64-bit integer, exactly: the 64-bit significand holds it.
inline ext de_natural(std::uint64_t u) { return ext::de(ext80_de_natural(u)); }

#else

inline ext operator+(ext a, ext b) { return ext::de(a.v + b.v); }
inline ext operator-(ext a, ext b) { return ext::de(a.v - b.v); }
inline ext operator*(ext a, ext b) { return ext::de(a.v * b.v); }
inline ext operator/(ext a, ext b) { return ext::de(a.v / b.v); }
inline ext operator-(ext a) { return ext::de(-a.v); }
inline bool operator==(ext a, ext b) { return a.v == b.v; }
inline bool operator<(ext a, ext b) { return a.v < b.v; }
inline bool operator<=(ext a, ext b) { return a.v <= b.v; }

inline float a_float(ext a) { return static_cast<float>(a.v); }

// The value's bits in the x87 format: the significand, then sign and
// exponent, as the x87 stores them (little-endian).
inline ext80 bits(ext a) {
  ext80 b;
  std::memcpy(&b.signif, &a.v, 8);
  std::memcpy(&b.signexp, reinterpret_cast<const char*>(&a.v) + 8, 2);
  return b;
}

// Truncated toward zero, as C's conversion to int. Undefined outside the
// int range and for a NaN, as that conversion is: the compiler may assume
// it never happens, so the x87's answer there (the invalid exception and
// INT32_MIN) cannot be relied on. Requires a value that fits (REQUIERE).
inline std::int32_t truncar(ext a) {
  REQUIERE(a.v > -2147483649.0L && a.v < 2147483648.0L);
  return static_cast<std::int32_t>(a.v);
}

// An unsigned 64-bit integer, exactly: the 64-bit significand holds it.
inline ext de_natural(std::uint64_t u) { return ext::de(static_cast<long double>(u)); }

#endif

inline bool operator!=(ext a, ext b) { return !(a == b); }
inline bool operator>(ext a, ext b) { return b < a; }
inline bool operator>=(ext a, ext b) { return b <= a; }
