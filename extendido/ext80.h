// The x87 80-bit extended format in software: integer arithmetic only, so
// that a machine without the x87 unit computes the very bits that one with
// it does. One function per operation over a plain struct; every result is
// rounded to a 64-bit significand, to nearest with ties to even, in one
// place. Exceptions accumulate in ext80_excepciones with the x87 status
// bits, and the ones named in ext80_trampas end the program through
// ext80_al_atrapar, as an unmasked x87 exception does. All three belong to
// the thread, as the x87's status and control words do: a library's
// threads each keep their own, and no thread sees another's flags.
#pragma once

#include <cstdint>

struct ext80 {
  std::uint64_t signif;   // explicit integer bit in bit 63, as the x87 keeps it
  std::uint16_t signexp;  // sign in bit 15, biased exponent (16383) below
};

// Exception bits, the same as the x87 status word's (and glibc's FE_*).
enum {
  EXT80_INVALIDA = 0x01,
  EXT80_DIVISION_CERO = 0x04,
  EXT80_DESBORDE = 0x08,
  EXT80_SUBDESBORDE = 0x10,
  EXT80_INEXACTA = 0x20,
};

extern thread_local unsigned ext80_excepciones;  // raised since last cleared
extern thread_local unsigned ext80_trampas;      // these end the program when raised
// Called, after the flags are recorded, with the raised bits that are also
// in ext80_trampas (an overflow trapped is EXT80_DESBORDE, without the
// inexact bit that comes with it); must not return (a return is caught by
// REQUIERE).
extern thread_local void (*ext80_al_atrapar)(unsigned excepcion);

ext80 ext80_de_float(float f);
ext80 ext80_de_double(double d);
ext80 ext80_de_entero(std::int32_t i);
// An unsigned 64-bit integer, exactly: the 64-bit significand holds it.
ext80 ext80_de_natural(std::uint64_t u);

ext80 ext80_sumar(ext80 a, ext80 b);
ext80 ext80_restar(ext80 a, ext80 b);
ext80 ext80_multiplicar(ext80 a, ext80 b);
ext80 ext80_dividir(ext80 a, ext80 b);
ext80 ext80_negar(ext80 a);

// Comparisons as the x87 makes them for C's operators: ordered ones raise
// the invalid exception on a NaN; equality only on a signalling NaN. Both
// find the encodings the x87 refuses (unnormals, pseudo-infinities and
// pseudo-NaNs) invalid, as every operation does.
bool ext80_igual(ext80 a, ext80 b);
bool ext80_menor(ext80 a, ext80 b);
bool ext80_menor_igual(ext80 a, ext80 b);

// Rounded to single precision, nearest with ties to even, with overflow to
// infinity and subnormal results as the x87's store to a float gives them.
float ext80_a_float(ext80 a);
// Truncated toward zero, as C's conversion to int; outside the int range or
// NaN: the invalid exception and INT32_MIN, the x87's integer indefinite.
std::int32_t ext80_truncar(ext80 a);
