/*
 * Picks the base from the number's prefix, then takes digits one at a time, looking before taking,
 * so the byte that ends the number stays unread.
 */
#include "leer_entero.h"

#include <cstdint>

#include "leer_signo.h"

// Value of c as a digit of the base, or -1.
static int valor_cifra(int c, unsigned base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  return d >= 0 && static_cast<unsigned>(d) < base ? d : -1;
}

// x is written only when LEIDO is returned.
Lectura leer_entero(Entrada& in, short& x) {
  if (in.estado != LEIDO) return in.estado;
  int c = entrada_saltar_blancos(in);
  if (c == -1) return in.estado = FIN;

  bool negativo = leer_signo(in, c);
  unsigned base = 10;
  if (c == '0') {
    entrada_tomar(in);
    c = entrada_mirar(in);
    if (c == 'x' || c == 'X') {
      entrada_tomar(in);
      c = entrada_mirar(in);
      base = 16;
      // At least one hexadecimal digit must follow the prefix, which is already taken by then.
      if (valor_cifra(c, base) < 0) return entrada_fallar(in);
    } else if (valor_cifra(c, 8) >= 0) {
      // So 017 gives 15, but 08 gives 0 and leaves the 8.
      base = 8;
    } else {
      // A 0 followed by anything else is the value 0; that byte stays.
      x = 0;
      return LEIDO;
    }
  } else if (!es_cifra(c)) {
    return entrada_fallar(in);
  }

  std::uint32_t v = 0;
  for (int d; (d = valor_cifra(c, base)) >= 0; c = entrada_mirar(in)) {
    v = v * base + static_cast<std::uint32_t>(d);
    entrada_tomar(in);
  }
  if (negativo) v = 0u - v;
  // 40000 comes out as -25536, and -40000 as 25536.
  x = static_cast<short>(static_cast<std::uint16_t>(v & 0xFFFFu));
  return LEIDO;
}
