// aarch64: FPCR holds the rounding mode, flush-to-zero, default NaN and the
// trap enables; FPSR the sticky flags. The reading rule's powers of ten run
// in hardware double, so both matter even with the software extended type.
// An FPCR write may stall the pipeline: it is written only when the
// caller's differs from the rule's, and FPSR only when a flag is set.
#include <cstdint>

#include "entorno.h"
#include "entorno_ext80.h"

namespace {

// FIZ and AH (alternate handling), the trap enables IOE DZE OFE UFE IXE
// IDE, FZ16, the rounding mode, FZ and DN: all cleared for the rule.
constexpr std::uint64_t FPCR_REGLA = 0x3u | 0x1F00u | 0x8000u | 0x80000u | 0xC00000u |
                                     0x1000000u | 0x2000000u;
// The cumulative flags IOC DZC OFC UFC IXC IDC; IOC DZC OFC are the faults.
constexpr std::uint64_t FPSR_FLAGS = 0x9Fu;
constexpr std::uint64_t FPSR_FALLOS = 0x7u;

inline std::uint64_t leer_fpcr() {
  std::uint64_t r;
  __asm__ volatile("mrs %0, fpcr" : "=r"(r));
  return r;
}
inline std::uint64_t leer_fpsr() {
  std::uint64_t r;
  __asm__ volatile("mrs %0, fpsr" : "=r"(r));
  return r;
}
inline void poner_fpcr(std::uint64_t r) {
  __asm__ volatile("msr fpcr, %0" : : "r"(r) : "memory");
}
inline void poner_fpsr(std::uint64_t r) {
  __asm__ volatile("msr fpsr, %0" : : "r"(r) : "memory");
}

}  // namespace

void entorno_entrar(Entorno& e) {
  e.fpcr = leer_fpcr();
  e.fpsr = leer_fpsr();
  if (e.fpcr & FPCR_REGLA) poner_fpcr(e.fpcr & ~FPCR_REGLA);
  if (e.fpsr & FPSR_FLAGS) poner_fpsr(e.fpsr & ~FPSR_FLAGS);
  entrar_ext80(e);
}

bool entorno_salir(const Entorno& e) {
  std::uint64_t fpsr = leer_fpsr();
  bool fallo = (fpsr & FPSR_FALLOS) != 0;
  if (fpsr != e.fpsr) poner_fpsr(e.fpsr);
  if (e.fpcr & FPCR_REGLA) poner_fpcr(e.fpcr);
  return salir_ext80(e) || fallo;
}
