// The x87 and SSE control words as both hardware ways of trapping set them.
#pragma once

// The x87 control word: all exceptions masked but invalid operation,
// division by zero and overflow; 64-bit precision, whatever the runtime
// left (Windows may leave 53 bits); round to nearest. The SSE unit, which
// does the float and double arithmetic, gets the same traps.
inline void fpu_preparar_x87() {
  unsigned short cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  cw = static_cast<unsigned short>((cw & 0xF0C0u) | 0x0300u | 0x0032u);
  __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(cw));
  unsigned mxcsr;
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  mxcsr = (mxcsr & ~0x7FBFu) | 0x1900u;
  __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
}
