// The slopes between two table rows, kept for the next lookup through the
// same rows. With the software extended type a division is most of what a
// lookup costs, and the table never changes, so each set is worked out the
// first time a lookup needs it and kept. Only a lookup that would divide
// fills a slot: no division happens that the rule would not make (block
// 20's last two rows of vaptab, both 800 C, differ by zero and no value
// selects them, so their slot is never filled).
//
// Lookups may run in many threads at once (the library). A slot's state is
// atomic: the thread that takes it empty fills it and then marks it full
// with release ordering; a reader that sees it full with acquire ordering
// sees every slope. A thread that finds a slot being filled works the
// slopes out into its own copy, without storing: the same bits, no wait.
// The atomics are the compiler's own instructions, so the programs still
// need nothing of the C++ runtime (no guard, no mutex), and the slots are
// zero-initialised data: nothing runs when the program is loaded.
#pragma once

#include <atomic>

#include "interpolar.h"

template <int N>
struct Casilla {
  Pendientes<N> p;
  std::atomic<unsigned char> estado;  // VACIA, LLENANDO or LLENA
};

enum : unsigned char { CASILLA_VACIA = 0, CASILLA_LLENANDO = 1, CASILLA_LLENA = 2 };

// The slopes of slot c, filled by llenar(Pendientes<N>&) the first time;
// propia holds them when another thread is filling c at that moment.
template <int N, typename Llenar>
inline const Pendientes<N>& pendientes_guardadas(Casilla<N>& c, Pendientes<N>& propia,
                                                 Llenar llenar) {
  if (__builtin_expect(c.estado.load(std::memory_order_acquire) == CASILLA_LLENA, 1))
    return c.p;
  unsigned char vacia = CASILLA_VACIA;
  if (c.estado.compare_exchange_strong(vacia, CASILLA_LLENANDO, std::memory_order_relaxed)) {
    llenar(c.p);
    c.estado.store(CASILLA_LLENA, std::memory_order_release);
    return c.p;
  }
  llenar(propia);
  return propia;
}
