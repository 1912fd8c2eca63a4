// Whole liqvap dialogues over arbitrary bytes, every byte of the output held
// to the dialogue's model.
#include <algorithm>

#include "ejemplos.h"
#include "liqvap.h"
#include "sesion_fuzz.h"

static Columna columnas[11] = {{"T", 0, 0},  {"P", 0, 0},  {"vf", 0, 0}, {"vg", 0, 0},
                               {"uf", 0, 0}, {"ug", 0, 0}, {"hf", 0, 0}, {"hfg", 0, 0},
                               {"hg", 0, 0}, {"sf", 0, 0}, {"sg", 0, 0}};

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  comprobar_ejemplos();
  for (int k = 0; k < 11; ++k) {
    columnas[k].menor = columnas[k].mayor = liqvap::data[0][k];
    for (int i = 0; i < liqvap::FILAS; ++i) {
      columnas[k].menor = std::min(columnas[k].menor, liqvap::data[i][k]);
      columnas[k].mayor = std::max(columnas[k].mayor, liqvap::data[i][k]);
    }
  }
  columnas[7].menor = -1e-6f;  // hfg may come out as a residue just below 0
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* datos, std::size_t n) {
  probar_sesion(datos, n, liqvap::ciclo, ciclo_liqvap_ref, "INICIAR BUSQUEDA POR:", columnas,
                11, -1);
  return 0;
}
