// Where bytes from people's files meet an output that must stay valid
// UTF-8: the length of the well-formed UTF-8 sequence at p (1 to 4), or 0
// when the byte at p begins none (a stray continuation byte, an overlong
// form, a surrogate, a code point past U+10FFFF, a cut sequence).
#pragma once

#include <cstddef>

inline std::size_t secuencia_utf8(const unsigned char* p, std::size_t n) {
  unsigned char b = p[0];
  if (b < 0x80) return 1;
  std::size_t largo;
  unsigned char bajo = 0x80, alto = 0xBF;  // the second byte's range
  if (b >= 0xC2 && b <= 0xDF) {
    largo = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    largo = 3;
    if (b == 0xE0) bajo = 0xA0;
    if (b == 0xED) alto = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    largo = 4;
    if (b == 0xF0) bajo = 0x90;
    if (b == 0xF4) alto = 0x8F;
  } else {
    return 0;
  }
  if (n < largo || p[1] < bajo || p[1] > alto) return 0;
  for (std::size_t i = 2; i < largo; ++i)
    if ((p[i] & 0xC0) != 0x80) return 0;
  return largo;
}

// Whether all n bytes are UTF-8.
inline bool es_utf8(const char* s, std::size_t n) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  for (std::size_t i = 0; i < n;) {
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    std::size_t k = secuencia_utf8(p + i, n - i);
    if (k == 0) return false;
    i += k;
  }
  return true;
}
