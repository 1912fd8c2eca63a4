// The reading rules once more, written over a whole string rather than over
// the streaming console input, to hold the console's readers to. The
// arithmetic of the number rule is done exactly (exacto.h), step by step
// as the rule rounds it, not on the machine's extended type: where the two
// differ, the reader's arithmetic went wrong; where the position differs,
// buffering, carriage returns or lookahead did.
#pragma once

#include <cstddef>
#include <string>

#include "entrada.h"

// The input as the readers see it: carriage returns dropped, cut at 0x1A.
std::string limpiar_entrada(const std::string& bruto);

struct LecturaRef {
  Lectura estado;
  // ref_real. When regla holds, real is the rule's own value, to the bit.
  // Otherwise (a power of ten past the double range, or digits past the
  // extended range) the rule only promises the float nearest the decimal
  // within its usual accuracy: real is that float and otra the float on
  // the other side of the decimal when the decimal lies within that
  // accuracy of the point halfway between them (else otra == real).
  float real;
  float otra;
  bool regla;
  short entero;        // ref_entero
  std::size_t inicio;  // the number's text, sign included, starts here
  std::size_t fin;     // index of the first byte not used up
  int cifras;          // digits from the first one that is not 0
  long long n;         // decimal exponent: the digits times 10^n
};

LecturaRef ref_real(const std::string& s, std::size_t i);
LecturaRef ref_entero(const std::string& s, std::size_t i);

// The float nearest the decimal text t (strtof), and in otra its other
// neighbour when the decimal lies within a relative distance margen of the
// halfway point between them (else otra is the same float). Beyond the
// largest float, the largest float.
float ref_cercano(const std::string& t, long double margen, float& otra);
