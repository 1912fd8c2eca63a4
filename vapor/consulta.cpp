// A whole row's lookup in one call: its number texts read, the state
// looked up and its texts written, all inside one floating-point guard.
// A client that makes one lookup a row (vaplote) pays for entering and
// leaving the rule's environment once, not once a number.
#include "interno.h"

namespace {

// The text, read by the rule with the mark given, into x; false when the
// rule does not read it whole.
bool leido(const char* p, std::size_t n, int decimal, float& x) {
  return (decimal == '.' || decimal == ',') && sin_guardia::leer(p, n, decimal == ',', x);
}

// The readings and the lookup, in the rule's environment; ilegible is
// the text not read.
int leer_y_buscar(int programa, const char* presion, std::size_t np, int buscada,
                  const char* valor, std::size_t nv, int decimal, float* e, int& ilegible) {
  float p = 0, v = 0;
  if (programa == VAPOR_VAPTAB && !leido(presion, np, decimal, p)) {
    ilegible = 1;
    return VAPOR_NO_NUMERO;
  }
  if (!leido(valor, nv, decimal, v)) {
    ilegible = 2;
    return VAPOR_NO_NUMERO;
  }
  int r = sin_guardia::revisar(programa, p, buscada, v);
  if (r != VAPOR_ESTADO) return r;
  return sin_guardia::buscar(programa, p, buscada, v, e);
}

}  // namespace

extern "C" {

int vapor_consulta(int programa, const char* presion, size_t np, int buscada, const char* valor,
                   size_t nv, int decimal, float estado[11], char textos[11][32],
                   int* ilegible) {
  int mal = 0;
  if (ilegible) *ilegible = 0;
  if (!estado || !valor || (programa == VAPOR_VAPTAB && !presion)) return VAPOR_NULO;
  // The menu number first, as every lookup checks it, before any text.
  int r = sin_guardia::revisar(programa, 0, buscada, 0);
  if (r != VAPOR_ESTADO) return r;
  float e[VAPOR_LIQVAP_N];
  Guardia g;
  r = leer_y_buscar(programa, presion, np, buscada, valor, nv, decimal, e, mal);
  if (g.fallo()) return VAPOR_FALLO;
  if (r == VAPOR_NO_NUMERO && ilegible) *ilegible = mal;
  if (r != VAPOR_ESTADO) return r;
  int n = programa == VAPOR_VAPTAB ? VAPOR_VAPTAB_N : VAPOR_LIQVAP_N;
  std::memcpy(estado, e, sizeof e[0] * static_cast<std::size_t>(n));
  // The texts after the guard, as in the other calls: integer work only.
  if (textos)
    for (int i = 0; i < n; ++i) sin_guardia::texto(e[i], textos[i]);
  return r;
}

}  // extern "C"
