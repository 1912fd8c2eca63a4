#include "salida.h"

#include <cstring>

#include "ansi.h"
#include "cp437.h"

void salida_iniciar(Salida& out, Sumidero sumidero, void* ctx, bool terminal) {
  out.sumidero = sumidero;
  out.ctx = ctx;
  out.borrar = nullptr;
  out.terminal = terminal;
  out.cruda = false;
  out.usados = 0;
}

void salida_iniciar_cruda(Salida& out, Sumidero sumidero, void* ctx, bool terminal) {
  salida_iniciar(out, sumidero, ctx, terminal);
  out.cruda = true;
}

void salida_entregar(Salida& out) {
  if (out.usados != 0) out.sumidero(out.ctx, out.buf, out.usados);
  out.usados = 0;
}

void salida_bytes(Salida& out, const char* p, std::size_t n) {
  for (;;) {
    std::size_t libre = sizeof out.buf - out.usados;
    std::size_t k = n < libre ? n : libre;
    std::memcpy(out.buf + out.usados, p, k);
    out.usados += k;
    if (k == n) return;
    salida_entregar(out);
    p += k;
    n -= k;
  }
}

// The bytes that a terminal does not take as they are: those above 0x7F,
// and the line feed, which stays bare (the terminal adds the carriage
// return). The NUL ends the text.
static bool aparte(unsigned char c) { return c == '\0' || c == '\n' || c > 0x7F; }

static void poner_aparte(Salida& out, unsigned char c) {
  if (c == '\n') {
    salida_bytes(out, "\n", 1);
    return;
  }
  const char* u = cp437_en_utf8(c);
  if (u) {
    salida_bytes(out, u, 2);
    return;
  }
  char b = static_cast<char>(c);
  salida_bytes(out, &b, 1);
}

// For a file or a pipe every byte goes out as it is but the line feed,
// which takes a carriage return before it: one pass straight into the
// buffer, with room for two bytes checked at each.
static void texto_crlf(Salida& out, const char* s) {
  char* p = out.buf + out.usados;
  char* const fin = out.buf + sizeof out.buf - 1;
  for (; *s; ++s) {
    if (p >= fin) {
      out.usados = static_cast<std::size_t>(p - out.buf);
      salida_entregar(out);
      p = out.buf;
    }
    if (*s == '\n') *p++ = '\r';
    *p++ = *s;
  }
  out.usados = static_cast<std::size_t>(p - out.buf);
}

void salida_texto(Salida& out, const char* s) {
  if (out.cruda) {
    salida_bytes(out, s, std::strlen(s));
    return;
  }
  if (!out.terminal) {
    texto_crlf(out, s);
    return;
  }
  for (;;) {
    const char* fin = s;
    while (!aparte(static_cast<unsigned char>(*fin))) ++fin;
    salida_bytes(out, s, static_cast<std::size_t>(fin - s));
    if (*fin == '\0') break;
    poner_aparte(out, static_cast<unsigned char>(*fin));
    s = fin + 1;
  }
  salida_entregar(out);
}

void salida_texto(Salida& out, const Texto& t) {
  if (out.cruda) {
    salida_bytes(out, t.cp437, std::strlen(t.cp437));
    return;
  }
  if (out.terminal) {
    salida_texto(out, t.cp437);
    return;
  }
  if (sizeof out.buf - out.usados >= t.largo_crlf + TEXTO_RELLENO) {
    out.usados = static_cast<std::size_t>(copiar_crlf(out.buf + out.usados, t) - out.buf);
    return;
  }
  salida_bytes(out, t.crlf, t.largo_crlf);
}

char* salida_espacio(Salida& out, std::size_t n) {
  if ((out.terminal && !out.cruda) || sizeof out.buf - out.usados < n) return nullptr;
  return out.buf + out.usados;
}

void salida_ocupar(Salida& out, std::size_t k) {
  REQUIERE(k <= sizeof out.buf - out.usados);
  out.usados += k;
  // A terminal shows every write at once.
  if (out.terminal && !out.cruda) salida_entregar(out);
}

void salida_borrar_pantalla(Salida& out) {
  if (!out.terminal || out.cruda) return;
  salida_entregar(out);
  if (out.borrar) {
    out.borrar(out.ctx);
    return;
  }
  salida_bytes(out, ANSI_BORRAR_PANTALLA, sizeof ANSI_BORRAR_PANTALLA - 1);
  salida_entregar(out);
}
