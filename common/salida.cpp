#include "salida.h"

#include "escribir_real.h"

void salida_iniciar(Salida& out, Sumidero sumidero, void* ctx, bool terminal) {
  out.sumidero = sumidero;
  out.ctx = ctx;
  out.terminal = terminal;
  out.usados = 0;
}

void salida_entregar(Salida& out) {
  if (out.usados != 0) out.sumidero(out.ctx, out.buf, out.usados);
  out.usados = 0;
}

static void poner(Salida& out, const char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (out.usados == sizeof out.buf) salida_entregar(out);
    out.buf[out.usados++] = p[i];
  }
}

// A terminal today speaks UTF-8; the program's texts are code page 437.
static const char* en_utf8(unsigned char c) {
  switch (c) {
    case 0xF8: return "\xC2\xB0";  // °
    case 0xAD: return "\xC2\xA1";  // ¡
    case 0xA8: return "\xC2\xBF";  // ¿
    default: return nullptr;
  }
}

static void poner_byte(Salida& out, unsigned char c) {
  if (c == '\n') {
    poner(out, out.terminal ? "\n" : "\r\n", out.terminal ? 1 : 2);
    return;
  }
  const char* u = out.terminal ? en_utf8(c) : nullptr;
  if (u) {
    poner(out, u, 2);
    return;
  }
  char b = static_cast<char>(c);
  poner(out, &b, 1);
}

void salida_texto(Salida& out, const char* s) {
  for (; *s; ++s) poner_byte(out, static_cast<unsigned char>(*s));
  if (out.terminal) salida_entregar(out);
}

void salida_real(Salida& out, float x) {
  char t[TEXTO_REAL_MAX];
  poner(out, t, texto_real(x, t));
  if (out.terminal) salida_entregar(out);
}

void salida_borrar_pantalla(Salida& out) {
  if (!out.terminal) return;
  poner(out, "\x1B[H\x1B[2J", 7);
  salida_entregar(out);
}
