// The properties of each program's state, from the programs' catalogues:
// key, unit and name by index, and the index of a key.
#include <cstring>

#include "liqvap.h"
#include "vapor.h"
#include "vaptab.h"

namespace {

// The catalogue of a program and its length; null for an unknown one.
const Propiedad* catalogo(int programa, int& n) {
  if (programa == VAPOR_VAPTAB) {
    n = vaptab::LINEAS_RESULTADO;
    return vaptab::CATALOGO;
  }
  if (programa == VAPOR_LIQVAP) {
    n = liqvap::LINEAS_RESULTADO;
    return liqvap::CATALOGO;
  }
  n = 0;
  return nullptr;
}

const Propiedad* propiedad(int programa, int i) {
  int n;
  const Propiedad* c = catalogo(programa, n);
  return c && i >= 0 && i < n ? &c[i] : nullptr;
}

}  // namespace

extern "C" {

const char* vapor_clave(int programa, int i) {
  const Propiedad* p = propiedad(programa, i);
  return p ? p->clave : nullptr;
}

const char* vapor_unidad(int programa, int i) {
  const Propiedad* p = propiedad(programa, i);
  return p ? p->unidad : nullptr;
}

const char* vapor_nombre(int programa, int i) {
  const Propiedad* p = propiedad(programa, i);
  return p ? p->nombre : nullptr;
}

int vapor_indice(int programa, const char* clave) {
  int n;
  const Propiedad* c = catalogo(programa, n);
  if (!c || !clave) return -1;
  for (int i = 0; i < n; ++i)
    if (std::strcmp(c[i].clave, clave) == 0) return i;
  return -1;
}

}  // extern "C"
