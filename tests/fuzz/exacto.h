// Binary floating point done exactly, for the oracles: a value is a sign, an
// integer significand and a power of two; each operation forms its exact
// result in a wide integer and rounds it once, to nearest with ties to
// even, to the format asked for (the x87 extended format's 64-bit
// significand, double or single). No floating-point instruction takes part,
// so this computes what the rules say each step gives, not what the
// machine under test happens to do.
#pragma once

#include <cstdint>

struct Formato {
  int bits;  // significand bits
  int emin;  // exponent of the unit in the last place of the subnormals
};

extern const Formato EXTENDIDO;
extern const Formato DOBLE;
extern const Formato SIMPLE;

// (-1)^negativo x sig x 2^exp; sig has its bit 63 set, or is 0 for zero.
struct Exacto {
  bool negativo;
  std::uint64_t sig;
  int exp;
};

Exacto exacto_de_float(float f);
Exacto exacto_de_entero(std::uint64_t n);
// Rounded to single precision; beyond the largest float, an infinity.
float exacto_a_float(Exacto x);
// Rounded to the format (a double-rounding step, as a store does).
Exacto redondear(Exacto x, Formato f);

Exacto sumar(Exacto a, Exacto b, Formato f);
Exacto restar(Exacto a, Exacto b, Formato f);
Exacto multiplicar(Exacto a, Exacto b, Formato f);
Exacto dividir(Exacto a, Exacto b, Formato f);  // b must not be zero

// -1, 0 or 1 as a < b, a == b, a > b (the two zeros are equal).
int comparar(Exacto a, Exacto b);
bool es_cero(Exacto a);
// 10^n by square-and-multiply, every product and square rounded to f: the
// rule of common/potencia10.h, kept apart on purpose, in exact arithmetic,
// as the oracles' own account of what the programs compute.
Exacto exacto_potencia10(unsigned n, Formato f);

// The integer part of a value from 0 up to 2^63.
std::uint64_t parte_entera(Exacto a);
