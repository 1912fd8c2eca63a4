/*
 * Evaluates each term once and gets the scaled derivatives by multiplying that value by its
 * exponents, so they need no powers of their own.
 */
#include "terminos.h"

/* x^k for an integer k of either sign, by square-and-multiply. */
static double potencia(double x, int k) {
  double r = 1, base = k < 0 ? 1 / x : x;
  /* Negating after the cast to unsigned is defined even for INT_MIN. */
  for (unsigned m = k < 0 ? -(unsigned)k : (unsigned)k; m; m >>= 1) {
    if (m & 1) r *= base;
    base *= base;
  }
  return r;
}

struct if97_suma if97_sumar(const struct if97_termino* t, size_t n, double a, double b) {
  struct if97_suma s = {0, 0, 0, 0};
  for (size_t k = 0; k < n; ++k) {
    double x = t[k].n * potencia(a, t[k].i) * potencia(b, t[k].j);
    s.g += x;
    s.ga += t[k].i * x;
    s.gaa += t[k].i * (t[k].i - 1) * x;
    s.gb += t[k].j * x;
  }
  return s;
}
