// A whole row's lookup in one call: its number texts read, the state
// looked up and its texts written, all inside one floating-point guard;
// and many rows' in one, inside one guard for all. Leaving the guard
// waits for the lookup's extended arithmetic to finish before the flags
// can be read: a client that holds its rows and asks for them together
// (vaplote) waits once a batch, not once a row.
#include <cmath>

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

// One row of a batch, in the batch's environment: its status, its state
// or NaN, and which text was not read.
void fila_de_lote(const vapor_consulta_fila& f, int decimal, float* e, int& codigo,
                  int& mal) {
  mal = 0;
  if (!f.valor || (f.programa == VAPOR_VAPTAB && !f.presion)) codigo = VAPOR_NULO;
  else codigo = sin_guardia::revisar(f.programa, 0, f.buscada, 0);
  if (codigo == VAPOR_ESTADO)
    codigo = leer_y_buscar(f.programa, f.presion, f.np, f.buscada, f.valor, f.nv, decimal, e,
                           mal);
  if (codigo != VAPOR_ESTADO)
    for (int i = 0; i < VAPOR_LIQVAP_N; ++i) e[i] = NAN;
}

}  // namespace

extern "C" {

int vapor_consulta(int programa, const char* presion, size_t np, int buscada,
                   const char* valor, size_t nv, int decimal, float estado[11],
                   char textos[11][32], int* ilegible) {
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

size_t vapor_consultas(size_t n, const vapor_consulta_fila* filas, int decimal,
                       float* estados, char (*textos)[11][32], int* codigos, int* ilegibles) {
  if (n == 0 || !filas || !estados || !codigos) return 0;
  int nada;
  auto uno = [&](std::size_t j) {
    fila_de_lote(filas[j], decimal, estados + VAPOR_LIQVAP_N * j, codigos[j],
                 ilegibles ? ilegibles[j] : nada);
  };
  {
    Guardia g;
    for (std::size_t j = 0; j < n; ++j) uno(j);
    if (g.fallo()) {
      // Found again row by row, each in its own environment.
      for (std::size_t j = 0; j < n; ++j) {
        Guardia h;
        uno(j);
        if (h.fallo()) {
          codigos[j] = VAPOR_FALLO;
          if (ilegibles) ilegibles[j] = 0;
          for (int i = 0; i < VAPOR_LIQVAP_N; ++i) estados[VAPOR_LIQVAP_N * j + i] = NAN;
        }
      }
    }
  }
  // The texts after the guard: integer work only.
  std::size_t k = 0;
  for (std::size_t j = 0; j < n; ++j) {
    if (codigos[j] != VAPOR_ESTADO) continue;
    ++k;
    int m = filas[j].programa == VAPOR_VAPTAB ? VAPOR_VAPTAB_N : VAPOR_LIQVAP_N;
    if (textos)
      for (int i = 0; i < m; ++i)
        sin_guardia::texto(estados[VAPOR_LIQVAP_N * j + i], textos[j][i]);
  }
  return k;
}

}  // extern "C"
