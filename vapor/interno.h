// What the library's files share: the check of a number given by the
// caller and the floating-point guard around every call.
#pragma once

#include <cstdint>
#include <cstring>

#include "entorno.h"
#include "vapor.h"

// NaN or infinity, from the bits: the comparison would itself raise the
// invalid flag in the caller's environment on a signalling NaN.
inline bool no_finito(float x) {
  std::uint32_t b;
  std::memcpy(&b, &x, sizeof b);
  return (b & 0x7F800000u) == 0x7F800000u;
}

// The rule's environment for the length of a call: entered when made,
// left by salir(), which gives the caller's environment back and says
// whether a fault was raised inside. Every exit path of a call ends in
// salir(): the calls are written with one return after it.
class Guardia {
 public:
  Guardia() { entorno_entrar(e_); }
  bool fallo() { return entorno_salir(e_); }

 private:
  Entorno e_;
};

// The steps of the calls without their guard, for a call that makes
// several inside one (vapor_consulta): the same checks, readings, lookups
// and texts as the calls that guard each.
namespace sin_guardia {
// The menu number, then the numbers, as the lookups check them.
int revisar(int programa, float presion, int buscada, float valor);
// The lookup, in the rule's environment: on VAPOR_ESTADO the state.
int buscar(int programa, float presion, int buscada, float valor, float* estado);
// A number's text, NUL-terminated; no floating-point instruction.
std::size_t texto(float x, char* t);
// The reading rule on a whole text, the mark a comma or a point.
bool leer(const char* p, std::size_t n, bool coma, float& x);
}  // namespace sin_guardia
