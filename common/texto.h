// A constant text of the dialogues, written thousands of times in a long
// session: its bytes for a file or a pipe, each line feed as CR LF, are
// made by the compiler, so that writing it there is one block copy. A
// terminal takes the text as it is (code page 437, bare line feeds) and
// translates it on the way.
#pragma once

#include <cstddef>
#include <cstring>

struct Texto {
  const char* cp437;  // NUL-terminated, bare line feeds
  const char* crlf;   // the same with CR LF, not terminated, and
                      // TEXTO_RELLENO more bytes readable after it
  std::size_t largo_crlf;
};

// Room after each text's bytes, so that it can be copied in whole blocks
// of this size without reading past its array.
enum { TEXTO_RELLENO = 16 };

// Copies t's CR LF bytes to d and returns the end of the copy. It writes
// up to TEXTO_RELLENO - 1 bytes past that end: the caller gives d room for
// t.largo_crlf + TEXTO_RELLENO bytes (salida_texto measures it; a pointer
// carries no size to check). The texts are
// short: whole blocks of a fixed size, which the compiler copies inline,
// cost less than a call that works out a length's copy.
inline char* copiar_crlf(char* d, const Texto& t) {
  for (std::size_t i = 0; i < t.largo_crlf; i += TEXTO_RELLENO)
    std::memcpy(d + i, t.crlf + i, TEXTO_RELLENO);
  return d + t.largo_crlf;
}

template <std::size_t N>
struct EnCrlf {
  char b[2 * N + TEXTO_RELLENO];
  std::size_t n;
  constexpr EnCrlf(const char (&s)[N]) : b(), n(0) {
    for (std::size_t i = 0; i + 1 < N; ++i) {
      if (s[i] == '\n') b[n++] = '\r';
      b[n++] = s[i];
    }
  }
};

// TEXTO("...") is the Texto of a string literal, with static storage.
#define TEXTO(literal)                                        \
  ([]() -> const Texto& {                                     \
    static constexpr EnCrlf<sizeof(literal)> crlf_(literal);  \
    static constexpr Texto texto_{literal, crlf_.b, crlf_.n}; \
    return texto_;                                            \
  }())
