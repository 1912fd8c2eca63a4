// The floating-point environment guard, for builds whose extendido/ has
// none yet: the same contract as extendido/entorno.h, which replaces this
// file as soon as it is there (vapor/CMakeLists.txt chooses).
#include "entorno.h"

#if defined(EXTENDIDO_SOFTWARE)
#include "ext80.h"
#endif

namespace {
// Invalid operation, division by zero and overflow: the same bits in the
// x87 status word, MXCSR and the software type's flags.
constexpr unsigned FALLOS_X86 = 0x01u | 0x04u | 0x08u;
}  // namespace

void entorno_entrar(Entorno& e) {
#if defined(__x86_64__) || defined(__i386__)
  __asm__ volatile("fnstcw %0" : "=m"(e.control));
  __asm__ volatile("fnstsw %0" : "=m"(e.estado));
  __asm__ volatile("stmxcsr %0" : "=m"(e.mxcsr));
  // 64-bit precision (PC = 11), to nearest (RC = 00), all six masked.
  unsigned short cw = static_cast<unsigned short>((e.control & 0xF0C0u) | 0x033Fu);
  __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(cw));
  // All masked, to nearest, no flush-to-zero, no denormals-are-zero, flags clear.
  unsigned m = (e.mxcsr & ~0xFFFFu) | 0x1F80u;
  __asm__ volatile("ldmxcsr %0" : : "m"(m));
#elif defined(__aarch64__)
  __asm__ volatile("mrs %0, fpcr" : "=r"(e.fpcr));
  __asm__ volatile("mrs %0, fpsr" : "=r"(e.fpsr));
  // Traps off (bits 8-12, 15), to nearest (22-23), no FZ (24), no DN (25), no AHP (26).
  unsigned long long c = e.fpcr & ~0x07C09F00ull;
  __asm__ volatile("msr fpcr, %0" : : "r"(c));
  __asm__ volatile("msr fpsr, %0" : : "r"(0ull));
#endif
#if defined(EXTENDIDO_SOFTWARE)
  e.excepciones = ext80_excepciones;
  e.trampas = ext80_trampas;
  ext80_excepciones = 0;
  ext80_trampas = 0;
#endif
}

bool entorno_salir(const Entorno& e) {
  bool fallo = false;
#if defined(__x86_64__) || defined(__i386__)
  unsigned short sw;
  unsigned m;
  __asm__ volatile("fnstsw %0" : "=m"(sw));
  __asm__ volatile("stmxcsr %0" : "=m"(m));
  fallo |= ((sw | m) & FALLOS_X86) != 0;
  // The caller's flags back as they were: fldenv writes the status word too.
  struct {
    unsigned short cw, r0, sw, r1, tw, r2;
    unsigned ip, cs_op, dp, ds;
  } env;
  __asm__ volatile("fnstenv %0" : "=m"(env));
  env.cw = e.control;
  env.sw = e.estado;
  __asm__ volatile("fldenv %0" : : "m"(env));
  __asm__ volatile("ldmxcsr %0" : : "m"(e.mxcsr));
#elif defined(__aarch64__)
  unsigned long long s;
  __asm__ volatile("mrs %0, fpsr" : "=r"(s));
  fallo |= (s & 0x7ull) != 0;  // IOC, DZC, OFC
  __asm__ volatile("msr fpcr, %0" : : "r"(e.fpcr));
  __asm__ volatile("msr fpsr, %0" : : "r"(e.fpsr));
#endif
#if defined(EXTENDIDO_SOFTWARE)
  fallo |= (ext80_excepciones & FALLOS_X86) != 0;
  ext80_excepciones = e.excepciones;
  ext80_trampas = e.trampas;
#endif
  (void)FALLOS_X86;
  return fallo;
}
