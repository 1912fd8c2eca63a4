// The software extended arithmetic on every target: a digest of its
// results (bits and flags) on the differential generator's cases, against
// the digests recorded on x86-64. There the same cases are also run on the
// x87, so the digests recorded are those of the hardware's answers. A
// target that computes one bit or one flag differently prints DIFFERENT and
// exits 1.
//
// The recorded digests change only with the generator; after changing it,
// run this on x86-64 (and diferencial_ext80) and copy the new values.
#include <cstdint>
#include <cstdio>

#include "casos_ext80.h"

using namespace casos_ext80;

namespace {

constexpr int CASOS = 200000;  // per operation: a second under qemu

const std::uint64_t registradas[OPERACIONES] = {
    0x026888316067e9c5ull, 0x100a5891cf16b6ceull, 0x89c70bc6629aa008ull,
    0x741ac76ca5a2452bull, 0xc9ed8e9d480cbc94ull, 0x1c5f100bd5eb8e24ull,
    0x2f6d226516c535daull, 0xab438be70d217fcbull, 0x4a1364137c5c0963ull,
    0x90f3ab9428b7ca08ull, 0x64821d045e248dd2ull, 0x6b1c891c083c98d9ull,
    0x3692d6295b4de1f6ull,
};

std::uint64_t mezclar(std::uint64_t h, std::uint64_t v) {
  h = (h ^ v) * 0x100000001B3ull;
  return h ^ (h >> 29);
}

}  // namespace

int main() {
  int distintas = 0;
  for (int op = 0; op < OPERACIONES; ++op) {
    Generador g(80 + unsigned(op));
    std::uint64_t h = 0xCBF29CE484222325ull;
    int contra_x87 = 0;
    for (int i = 0; i < CASOS; ++i) {
      Caso k = g.caso(Operacion(op));
      Resultado r = por_software(k);
      h = mezclar(mezclar(mezclar(h, r.bajo), r.alto), r.excepciones);
#if EXT80_HAY_X87
      contra_x87 += !(r == por_hardware(k));
#endif
    }
    bool igual = h == registradas[op] && contra_x87 == 0;
    distintas += !igual;
    std::printf("%-12s %016llx %s", nombre[op], static_cast<unsigned long long>(h),
                igual ? "same" : "DIFFERENT");
    if (contra_x87) std::printf(", %d cases unlike the x87", contra_x87);
    std::printf("\n");
  }
  return distintas ? 1 : 0;
}
