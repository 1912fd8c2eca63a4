/*
 * Parses numbers out of a string by index and keeps no state between calls. Both readers skip
 * blanks, take an optional sign and then digits, and share one helper for failures. The real
 * reader gathers an integer v and a decimal exponent n, then scales v once by a power of ten;
 * where the exponent or the digit count is too large for that, it takes the nearest float from the
 * C library. The integer reader picks its base from the prefix and wraps to 16 bits.
 */
#include "referencia.h"

#include <cfloat>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "exacto.h"

std::string limpiar_entrada(const std::string& bruto) {
  std::string s;
  for (char c : bruto) {
    if (c == '\x1A') break;
    if (c != '\r') s += c;
  }
  return s;
}

static bool blanco(char c) { return c == ' ' || (c >= 9 && c <= 13); }
static bool cifra(char c) { return c >= '0' && c <= '9'; }

// The result may be s.size(), so callers test it before indexing.
static std::size_t saltar(const std::string& s, std::size_t i) {
  while (i < s.size() && blanco(s[i])) ++i;
  return i;
}

// The position alone decides the state: a lone "-" at the end gives FIN, "-x" gives FALLO with fin
// at the x, since the sign stays used up.
static LecturaRef fallar(const std::string& s, std::size_t inicio, std::size_t i) {
  LecturaRef r = {};
  r.estado = i >= s.size() ? FIN : FALLO;
  r.inicio = inicio;
  r.fin = i;
  return r;
}

// Past this many digits the reader may stop adding them (the extended
// range ends near 10^4932); the value is then only the nearest float.
enum { CIFRAS_EXACTAS = 4900 };
// The largest power of ten in the double range.
enum { POTENCIA_DOBLE = 308 };
// How far the rule's value may stray from the decimal, relatively, where it
// only promises the nearest float: powers of ten rounded to double, taken
// in several steps, each step rounded to extended precision.
static const long double HOLGURA_LARGA = 0x1p-40L;

float ref_cercano(const std::string& t, long double margen, float& otra) {
  float f = std::strtof(t.c_str(), nullptr);
  long double L = std::strtold(t.c_str(), nullptr);
  if (std::isinf(f)) f = std::copysign(FLT_MAX, f);
  otra = f;
  for (float hacia : {-INFINITY, INFINITY}) {
    float vecino = std::nextafter(f, hacia);
    if (std::isinf(vecino)) continue;  // the largest float stands for all beyond
    long double mitad = ((long double)f + vecino) / 2;
    if (std::fabs(L - mitad) <= margen * std::fabs(L)) otra = vecino;
  }
  return f;
}

LecturaRef ref_real(const std::string& s, std::size_t i) {
  i = saltar(s, i);
  std::size_t inicio = i;
  if (i >= s.size()) return fallar(s, inicio, i);
  bool menos = false;
  if (s[i] == '+' || s[i] == '-') menos = s[i++] == '-';
  Exacto v = exacto_de_entero(0);
  const Exacto diez = exacto_de_entero(10);
  long long n = 0;
  int cifras = 0;
  bool hay = false;
  auto tomar = [&](char c) {
    hay = true;
    // A leading zero proves that a number is there but does not count in cifras: "0.05" ends with
    // cifras 1, v 5 and n -2.
    if (cifras == 0 && c == '0') return;
    if (++cifras > CIFRAS_EXACTAS) return;
    v = sumar(exacto_de_entero(c - '0'), multiplicar(v, diez, EXTENDIDO), EXTENDIDO);
  };
  while (i < s.size() && cifra(s[i])) tomar(s[i++]);
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && cifra(s[i])) {
      tomar(s[i++]);
      --n;
    }
  }
  if (!hay) return fallar(s, inicio, i);
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool emenos = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) emenos = s[i++] == '-';
    // An exponent mark with no digit after it fails the whole number, and the mark and its sign
    // stay used up.
    if (i >= s.size() || !cifra(s[i])) return fallar(s, inicio, i);
    long long e = 0;
    while (i < s.size() && cifra(s[i])) {
      // Stopping here keeps e below 10^13, so it cannot overflow, while the remaining digits are
      // still used up.
      if (e < 1000000000000LL) e = e * 10 + (s[i] - '0');
      ++i;
    }
    n += emenos ? -e : e;
  }
  LecturaRef r = {};
  r.estado = LEIDO;
  r.inicio = inicio;
  r.fin = i;
  r.cifras = cifras;
  r.n = n;
  r.regla = true;
  if (cifras == 0) {
    r.real = r.otra = menos ? -0.0f : 0.0f;
  } else if (cifras <= CIFRAS_EXACTAS && n >= -POTENCIA_DOBLE && n <= POTENCIA_DOBLE) {
    Exacto x = v;
    // "12.5" arrives as v 125 and n -1 and is divided by 10. Multiplying by 10^-1 would bring in
    // the rounding error of 0.1.
    if (n != 0) {
      Exacto p = exacto_potencia10(static_cast<unsigned>(n < 0 ? -n : n), DOBLE);
      x = n > 0 ? multiplicar(v, p, EXTENDIDO) : dividir(v, p, EXTENDIDO);
    }
    float f = exacto_a_float(x);
    if (std::isinf(f)) f = FLT_MAX;
    r.real = r.otra = menos ? -f : f;
  } else {
    r.regla = false;
    // The substring includes the sign, so menos is not applied again.
    r.real = ref_cercano(s.substr(inicio, i - inicio), HOLGURA_LARGA, r.otra);
  }
  return r;
}

LecturaRef ref_entero(const std::string& s, std::size_t i) {
  i = saltar(s, i);
  std::size_t inicio = i;
  if (i >= s.size()) return fallar(s, inicio, i);
  bool menos = false;
  if (s[i] == '+' || s[i] == '-') menos = s[i++] == '-';
  if (i >= s.size()) return fallar(s, inicio, i);
  unsigned base = 10;
  LecturaRef r = {};
  r.estado = LEIDO;
  r.inicio = inicio;
  if (s[i] == '0') {
    ++i;
    if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
      ++i;
      base = 16;
      if (i >= s.size() || !isxdigit((unsigned char)s[i])) return fallar(s, inicio, i);
    } else if (i < s.size() && s[i] >= '0' && s[i] <= '7') {
      base = 8;
    } else {
      // No octal digit follows, so the number is the 0 alone: "08" gives 0 and leaves the 8
      // unread.
      r.fin = i;
      return r;
    }
  } else if (!cifra(s[i])) {
    return fallar(s, inicio, i);
  }
  std::uint32_t v = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    unsigned d;
    if (cifra(c)) d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    if (d >= base) break;
    // Overflow wraps modulo 2^32 and the casts below keep the low 16 bits: 65537 gives 1.
    v = v * base + d;
  }
  if (menos) v = -v;
  r.entero = (short)(std::uint16_t)v;
  r.fin = i;
  return r;
}
