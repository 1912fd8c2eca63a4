// The software x87 arithmetic against the x87 itself: operand generators
// aimed at the hard cases, the hardware's answer to one case, and the
// software's, both as bits plus exception flags.
#pragma once

#include <cfloat>
#include <cstdint>
#include <string>

#include "ext80.h"

// The hardware reference exists only where long double is the x87 format.
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define EXT80_HAY_X87 1
#else
#define EXT80_HAY_X87 0
#endif

namespace casos_ext80 {

enum Operacion {
  SUMA,
  RESTA,
  PRODUCTO,
  COCIENTE,
  MENOR,
  MENOR_IGUAL,
  IGUAL,
  DE_FLOAT,
  DE_DOUBLE,
  DE_ENTERO,
  A_FLOAT,
  TRUNCAR,
  DE_NATURAL,
  OPERACIONES
};
extern const char* const nombre[OPERACIONES];
// The operation named s, or OPERACIONES if there is none.
Operacion operacion(const std::string& s);

// One case: two extended operands, or for a conversion from float, double,
// int or unsigned 64-bit integer the bits of the value converted.
struct Caso {
  Operacion op;
  ext80 a, b;
  std::uint64_t bits;
};

// A result as bits: an extended value in (alto, bajo), a comparison's bool,
// a float's bits or an int's bits in bajo; and the exception flags.
struct Resultado {
  std::uint64_t bajo;
  std::uint16_t alto;
  unsigned excepciones;
  bool operator==(const Resultado& o) const {
    return bajo == o.bajo && alto == o.alto && excepciones == o.excepciones;
  }
};

Resultado por_software(const Caso& c);
#if EXT80_HAY_X87
Resultado por_hardware(const Caso& c);
#endif

// Operands for one operation: whole-range random bits, exponents near each
// other or far apart, results near underflow and overflow, significands of
// long runs of ones and zeros (ties, carries into the next binade), and
// zeros, infinities, NaNs and the encodings the x87 refuses.
class Generador {
 public:
  explicit Generador(std::uint64_t semilla) : estado_(semilla) {}
  Caso caso(Operacion op);
  std::uint64_t operator()();  // splitmix64: the same stream everywhere

 private:
  std::uint64_t hasta(std::uint64_t n) { return (*this)() % n; }
  std::uint64_t significando();
  ext80 valor(int exponente);
  ext80 especial();
  ext80 operando();
  ext80 cerca_de(ext80 a);
  void frontera(Caso& c);
  std::uint64_t estado_;
};

// The case and the two results in hex, to name a mismatch.
std::string describir(const Caso& c, const Resultado& hw, const Resultado& sw,
                      const char* uno = "hardware", const char* otro = "software");

}  // namespace casos_ext80
