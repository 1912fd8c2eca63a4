// The software extended type's part of the environment, shared by every
// implementation of entorno.h: the thread's ext80 traps and flags.
#pragma once

#include "entorno.h"
#include "ext80.h"

#if defined(EXTENDIDO_SOFTWARE)
constexpr unsigned ENTORNO_FALLOS = EXT80_INVALIDA | EXT80_DIVISION_CERO | EXT80_DESBORDE;

inline void entrar_ext80(Entorno& e) {
  e.excepciones = ext80_excepciones;
  e.trampas = ext80_trampas;
  ext80_excepciones = 0;
  ext80_trampas = 0;
}

// The faults raised since entrar_ext80, before the caller's come back.
inline bool salir_ext80(const Entorno& e) {
  bool fallo = (ext80_excepciones & ENTORNO_FALLOS) != 0;
  ext80_excepciones = e.excepciones;
  ext80_trampas = e.trampas;
  return fallo;
}
#else
inline void entrar_ext80(Entorno&) {}
inline bool salir_ext80(const Entorno&) { return false; }
#endif
