// Whole vaptab dialogues over arbitrary bytes, every byte of the output held
// to the dialogue's model.
#include <algorithm>

#include "ejemplos.h"
#include "sesion_fuzz.h"
#include "vaptab.h"

static Columna columnas[6] = {{"T", 0, 0}, {"P", 0, 0}, {"v", 0, 0},
                              {"u", 0, 0}, {"h", 0, 0}, {"s", 0, 0}};

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  comprobar_ejemplos();
  // The P line shows the typed pressure, not a table cell, so its bounds are the end labels of
  // etiq; -1 in indice makes the loop skip it.
  columnas[1].menor = vaptab::etiq[0];
  columnas[1].mayor = vaptab::etiq[vaptab::BLOQUES - 1];
  const int indice[6] = {0, -1, 1, 2, 3, 4};  // property k of each line
  for (int l = 0; l < 6; ++l) {
    if (indice[l] < 0) continue;
    // Seeded from a real cell, since the initial 0 would stay as the minimum of an all-positive
    // column.
    columnas[l].menor = columnas[l].mayor = vaptab::data[0][indice[l]];
    for (int r = 0; r < vaptab::FILAS; ++r)
      for (int b = 0; b < vaptab::BLOQUES; ++b) {
        // A row holds five properties per block: h (3) of block 2 is column 13.
        float x = vaptab::data[r][5 * b + indice[l]];
        columnas[l].menor = std::min(columnas[l].menor, x);
        columnas[l].mayor = std::max(columnas[l].mayor, x);
      }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* datos, std::size_t n) {
  probar_sesion(datos, n, vaptab::ciclo, ciclo_vaptab_ref, "R.M.T.L.", columnas, 6, 1);
  return 0;
}
