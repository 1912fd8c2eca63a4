/* IF97's free energies are sums of terms n * a^i * b^j over tables of
 * (i, j, n); one routine sums a table and the derivatives every region
 * needs. */
#ifndef IF97_TERMINOS_H
#define IF97_TERMINOS_H

#include <stddef.h>

struct if97_termino {
  int i, j;
  double n;
};

/* The sum g, and a * dg/da, a^2 * d2g/da2 and b * dg/db. */
struct if97_suma {
  double g, ga, gaa, gb;
};

struct if97_suma if97_sumar(const struct if97_termino* t, size_t n, double a, double b);

#define IF97_N(t) (sizeof(t) / sizeof((t)[0]))

#endif
