// For a program that computes only through the library (vaplote): its
// thread put once in the environment the library's guard sets around each
// call, so that the guard finds nothing to change and nothing to give
// back. On x86: the x87 at 64-bit precision to nearest with every
// exception masked (Windows threads start at 53 bits), MXCSR at its
// default, and the inexact flag raised in both, as nearly every lookup
// raises it: a host whose flags are clear has them cleared again after
// every call, which costs more than the call's own guard. Elsewhere the
// platform's default already is the rule's, and nothing is done.
#pragma once

inline void entrar_en_la_regla() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned short cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  cw = static_cast<unsigned short>((cw & 0xF0C0u) | 0x033Fu);
  // 1/3, inexact: the x87's flag raised the one way it can be.
  __asm__ volatile(
      "fnclex\n\tfldcw %0\n\tfld1\n\tfld1\n\tfadd %%st(0), %%st(0)\n\t"
      "fadd %%st(1), %%st(0)\n\tfdivrp\n\tfstp %%st(0)"
      :
      : "m"(cw)
      : "memory", "st");
#if defined(__SSE__)
  unsigned m = 0x1FA0u;  // every exception masked, to nearest, inexact raised
  __asm__ volatile("ldmxcsr %0" : : "m"(m) : "memory");
#endif
#endif
}
