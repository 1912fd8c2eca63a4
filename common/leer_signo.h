// The sign of a number, read the same way by the number reader, the
// integer reader and the number's exponent: an optional '+' or '-' right
// at the reading position. Skipping blanks before it is the caller's
// choice: the two readers skip them, the exponent does not, so that in
// "1e 5" the blank ends the number and the exponent has no digit.
#pragma once

#include "entrada.h"

// c is the byte at the reading position, as entrada_mirar gave it (checked
// by REQUIERE, which looks again unless c is the end: a look at the end may
// ask the source once more); a sign there is taken, and c becomes the byte
// after it. True when the sign was '-'.
inline bool leer_signo(Entrada& in, int& c) {
  REQUIERE(c == -1 || c == entrada_mirar(in));
  bool negativo = c == '-';
  if (c == '+' || c == '-') {
    entrada_tomar(in);
    c = entrada_mirar(in);
  }
  return negativo;
}
