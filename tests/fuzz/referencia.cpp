#include "referencia.h"

#include <cfloat>
#include <cctype>
#include <cstdint>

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

static std::size_t saltar(const std::string& s, std::size_t i) {
  while (i < s.size() && blanco(s[i])) ++i;
  return i;
}

static LecturaRef fallar(const std::string& s, std::size_t i) {
  return {i >= s.size() ? FIN : FALLO, 0, 0, i};
}

LecturaRef ref_real(const std::string& s, std::size_t i) {
  i = saltar(s, i);
  if (i >= s.size()) return {FIN, 0, 0, i};
  bool menos = false;
  if (s[i] == '+' || s[i] == '-') menos = s[i++] == '-';
  long double v = 0;
  long long n = 0;
  bool hay = false, enorme = false;
  auto tomar = [&](char c) {
    hay = true;
    if (v > 1e4930L) enorme = true;
    else v = (c - '0') + v * 10;
  };
  while (i < s.size() && cifra(s[i])) tomar(s[i++]);
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && cifra(s[i])) { tomar(s[i++]); --n; }
  }
  if (!hay) return fallar(s, i);
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool emenos = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) emenos = s[i++] == '-';
    if (i >= s.size() || !cifra(s[i])) return fallar(s, i);
    long long e = 0;
    while (i < s.size() && cifra(s[i])) {
      if (e < 1000000000LL) e = e * 10 + (s[i] - '0');
      ++i;
    }
    n += emenos ? -e : e;
  }
  long double r;
  if (enorme) {
    r = FLT_MAX;
  } else if (v == 0 || n == 0) {
    r = v;
  } else if (n > 308 || n < -308) {
    r = n > 0 ? DBL_MAX : 0;
  } else {
    double p = 1, base = 10;
    for (unsigned long long a = n < 0 ? -n : n; a; a >>= 1) {
      if (a & 1) p *= base;
      if (a >> 1) base *= base;
    }
    if (n > 0) r = v > DBL_MAX / (long double)p ? DBL_MAX : v * p;
    else r = v / p < DBL_MIN ? 0 : v / p;
  }
  float f = r > FLT_MAX ? FLT_MAX : (float)r;
  return {LEIDO, menos ? -f : f, 0, i};
}

LecturaRef ref_entero(const std::string& s, std::size_t i) {
  i = saltar(s, i);
  if (i >= s.size()) return {FIN, 0, 0, i};
  bool menos = false;
  if (s[i] == '+' || s[i] == '-') menos = s[i++] == '-';
  if (i >= s.size()) return fallar(s, i);
  unsigned base = 10;
  if (s[i] == '0') {
    ++i;
    if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
      ++i;
      base = 16;
      if (i >= s.size() || !isxdigit((unsigned char)s[i])) return fallar(s, i);
    } else if (i < s.size() && s[i] >= '0' && s[i] <= '7') {
      base = 8;
    } else {
      return {LEIDO, 0, 0, i};
    }
  } else if (!cifra(s[i])) {
    return fallar(s, i);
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
    v = v * base + d;
  }
  if (menos) v = -v;
  return {LEIDO, 0, (short)(std::uint16_t)v, i};
}
