// The floating-point environment around a call from a host: the host may
// run with any precision, rounding, flush-to-zero or unmasked traps, and
// the lookups need 64-bit precision to nearest with nothing trapping. A
// library call enters with entorno_entrar and leaves with entorno_salir,
// which gives the host back its environment bit for bit.
//
// One implementation per kind of hardware, chosen by the build: the x87
// and SSE units (entorno_x86.cpp), aarch64's FPCR and FPSR
// (entorno_aarch64.cpp), or none to control (entorno_sin_fpu.cpp, as on
// WebAssembly). With the software extended type each also saves and sets
// the thread's ext80 traps and flags.
#pragma once

// The caller's saved state, opaque: only entorno_salir reads it.
struct Entorno {
#if defined(__x86_64__) || defined(__i386__)
  unsigned short control;  // x87 control word
  unsigned short estado;   // x87 status word
  unsigned mxcsr;
#elif defined(__aarch64__)
  unsigned long long fpcr;
  unsigned long long fpsr;
#endif
#if defined(EXTENDIDO_SOFTWARE)
  unsigned excepciones;  // ext80's flags
  unsigned trampas;      // ext80's traps
#endif
};

// Saves the caller's floating-point environment and sets the rule's: 64-bit
// precision, round to nearest, every exception masked and its flag cleared,
// no flush-to-zero or denormals-are-zero; for the software type also the
// thread's ext80 traps (none) and flags (cleared).
void entorno_entrar(Entorno& e);
// Restores exactly what entorno_entrar saved (controls, flags, the software
// type's traps and flags); returns true when an invalid operation, a division
// by zero or an overflow was raised since entorno_entrar.
bool entorno_salir(const Entorno& e);
