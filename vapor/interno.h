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
