// x86 and x86-64: the x87 unit (control and status words) does the
// extended arithmetic, the SSE unit (MXCSR) the float and double. For the
// common host (the x87 at 64 bits to nearest, all masked, no flags; MXCSR
// at its default, maybe with the inexact flag) entering only stores the
// three words; leaving stores the status word and MXCSR again, clears the
// x87's flags (fnclex) and loads MXCSR back if a flag new to it was raised. A control is
// loaded only when the host's differs from the rule's. The x87's flags can be set back only
// through fldenv, which is slow: it runs only when the host's status had
// flags set.
#include "entorno.h"
#include "entorno_ext80.h"

namespace {

// The x87 control word: every exception masked (bits 0-5), 64-bit
// precision (bits 8-9 = 3), to nearest (bits 10-11 = 0); the reserved bits
// as they were.
inline unsigned short control_regla(unsigned short c) {
  return static_cast<unsigned short>((c & 0xF0C0u) | 0x033Fu);
}
// The status word's flags: the six exceptions and the stack fault. The
// summary bits (ES, B) follow them.
constexpr unsigned short ESTADO_FLAGS = 0x7Fu;
constexpr unsigned FALLOS = 0x0Du;  // invalid, division by zero, overflow: the same
                                    // bits in the x87 status word and MXCSR
// MXCSR: every exception masked, to nearest, no flush-to-zero or
// denormals-are-zero, no flags.
constexpr unsigned MXCSR_REGLA = 0x1F80u;
// The host's flags that say no fault (denormal, underflow, inexact) may
// stay set through the call: most hosts have inexact set, and then a call
// that raises only these leaves MXCSR as it found it, with nothing to load.
constexpr unsigned MXCSR_INOCUOS = 0x32u;
constexpr unsigned short X87_INOCUOS = 0x32u;

inline unsigned short leer_control() {
  unsigned short c;
  __asm__ volatile("fnstcw %0" : "=m"(c));
  return c;
}
// Into a register: through memory its load waits on the store.
inline unsigned short leer_estado() {
  unsigned short s;
  __asm__ volatile("fnstsw %0" : "=a"(s));
  return s;
}
inline void poner_control(unsigned short c) {
  __asm__ volatile("fldcw %0" : : "m"(c) : "memory");
}
inline void limpiar_estado() { __asm__ volatile("fnclex" : : : "memory"); }

#if defined(__SSE__)
inline unsigned leer_mxcsr() {
  unsigned m;
  __asm__ volatile("stmxcsr %0" : "=m"(m));
  return m;
}
inline void poner_mxcsr(unsigned m) { __asm__ volatile("ldmxcsr %0" : : "m"(m) : "memory"); }
#else
inline unsigned leer_mxcsr() { return MXCSR_REGLA; }
inline void poner_mxcsr(unsigned) {}
#endif

// The x87 environment in memory (fnstenv's 28-byte protected-mode layout):
// control, status and tag words each in the low half of a 32-bit field,
// then the last instruction's and operand's pointers.
struct EntornoX87 {
  unsigned control, estado, etiquetas, resto[4];
};

// Both words at once: the status word with the caller's flags can only be
// loaded so. The flags are loaded together with the control word, so an
// unmasked one is pending again just as the caller left it.
inline void poner_x87(unsigned short control, unsigned short estado) {
  EntornoX87 x;
  __asm__ volatile("fnstenv %0" : "=m"(x));
  x.control = (x.control & 0xFFFF0000u) | control;
  // The caller's status word but for the stack top, which is the current
  // one (the same, as a call leaves the stack as it found it).
  x.estado = (x.estado & 0xFFFF3800u) | (estado & 0xC7FFu);
  __asm__ volatile("fldenv %0" : : "m"(x) : "memory");
}

}  // namespace

void entorno_entrar(Entorno& e) {
  e.control = leer_control();
  e.estado = leer_estado();
  e.mxcsr = leer_mxcsr();
  // The flags first: loading a control word that unmasks a set flag would
  // leave its exception pending.
  if (e.estado & ESTADO_FLAGS & ~X87_INOCUOS) limpiar_estado();
  unsigned short regla = control_regla(e.control);
  if (e.control != regla) poner_control(regla);
  if ((e.mxcsr & ~MXCSR_INOCUOS) != MXCSR_REGLA)
    poner_mxcsr(MXCSR_REGLA | (e.mxcsr & MXCSR_INOCUOS));
  entrar_ext80(e);
}

bool entorno_salir(const Entorno& e) {
  unsigned short estado = leer_estado();
  unsigned mxcsr = leer_mxcsr();
  bool fallo = ((estado | mxcsr) & FALLOS) != 0;
  unsigned short antes = e.estado & ESTADO_FLAGS, nuevos = estado & ESTADO_FLAGS & ~antes;
  if ((antes & ~X87_INOCUOS) || (antes && nuevos)) {
    poner_x87(e.control, e.estado);
  } else {
    // Cleared before the caller's control comes back, for the same reason.
    if (nuevos) limpiar_estado();
    if (e.control != control_regla(e.control)) poner_control(e.control);
  }
  if (mxcsr != e.mxcsr) poner_mxcsr(e.mxcsr);
  return salir_ext80(e) || fallo;
}
