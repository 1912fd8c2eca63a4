// The lookups of both programs behind the C API: the arguments checked at
// the edge, then the programs' own placement, range tests and lookups in
// the rule's floating-point environment, the caller's given back after.
#include "vapor.h"

#include <cmath>

#include "escribir_real.h"
#include "interno.h"
#include "liqvap.h"
#include "vaptab.h"

namespace {

// vaptab's state as its result block gives it: T, the pressure as typed,
// v, u, h, s, each line's value from the catalogue's column.
int buscar_vaptab(float presion, int buscada, float valor, float estado[6]) {
  char bandera;
  int marca;
  float r[vaptab::PROPIEDADES];
  if (!vaptab::colocar(presion, bandera, marca)) return VAPOR_PRESION_FUERA_DE_RANGO;
  if (!vaptab::consultar(bandera, marca, buscada - 1, valor, presion, r))
    return VAPOR_VALOR_FUERA_DE_TABLA;
  for (int i = 0; i < vaptab::LINEAS_RESULTADO; ++i) {
    int k = vaptab::CATALOGO[i].columna;
    estado[i] = k < 0 ? presion : r[k];
  }
  return VAPOR_ESTADO;
}

int buscar_liqvap(int buscada, float valor, float estado[11]) {
  float r[liqvap::COLUMNAS];
  if (!liqvap::buscar(buscada - 1, valor, r)) return VAPOR_VALOR_FUERA_DE_RANGO;
  for (int i = 0; i < liqvap::LINEAS_RESULTADO; ++i)
    estado[i] = r[liqvap::CATALOGO[i].columna];
  return VAPOR_ESTADO;
}

// The arguments' check, before any arithmetic: a menu number, then the
// numbers. The menus run 1 to 5 and 1 to 11.
int revisar_vaptab(float presion, int buscada, float valor) {
  if (buscada < 1 || buscada > vaptab::PROPIEDADES) return VAPOR_PROPIEDAD_INVALIDA;
  if (no_finito(presion) || no_finito(valor)) return VAPOR_NO_FINITO;
  return VAPOR_ESTADO;
}

int revisar_liqvap(int buscada, float valor) {
  if (buscada < 1 || buscada > liqvap::COLUMNAS) return VAPOR_PROPIEDAD_INVALIDA;
  if (no_finito(valor)) return VAPOR_NO_FINITO;
  return VAPOR_ESTADO;
}

// The texts the programs never print: a NaN or an infinity.
std::size_t texto_no_finito(float x, char* t) {
  const char* s = std::isnan(x) ? "nan" : std::signbit(x) ? "-inf" : "inf";
  std::size_t n = std::strlen(s);
  std::memcpy(t, s, n + 1);
  return n;
}

// The text, NUL-terminated. The output rule is integer arithmetic on the
// float's bits, with no floating-point instruction: it needs no guard, and
// runs after the lookup's guard is left, so that it overlaps the next
// call's arithmetic (vapor_anfitrion holds that its texts do not depend on
// the host's environment, nor change it). t has room for TEXTO_REAL_MAX
// bytes and the NUL, which the rule may write past the text's end.
std::size_t texto(float x, char* t) {
  if (no_finito(x)) return texto_no_finito(x, t);
  std::size_t n = texto_real(x, t);
  t[n] = '\0';
  return n;
}

// A state is written to the caller only when it was found and no fault
// was raised: the caller's array is untouched otherwise.
template <int N>
void copiar(const float (&de)[N], float* a) {
  std::memcpy(a, de, sizeof de);
}

// One lookup of a batch, in the environment its batch has set: its status
// in codigo and its state, or NaN in each, at estado.
void lote_vaptab(float presion, int buscada, float valor, float* estado, int& codigo) {
  float e[VAPOR_VAPTAB_N];
  codigo = revisar_vaptab(presion, buscada, valor);
  if (codigo == VAPOR_ESTADO) codigo = buscar_vaptab(presion, buscada, valor, e);
  if (codigo == VAPOR_ESTADO) copiar(e, estado);
  else
    for (int i = 0; i < VAPOR_VAPTAB_N; ++i) estado[i] = NAN;
}

void lote_liqvap(int buscada, float valor, float* estado, int& codigo) {
  float e[VAPOR_LIQVAP_N];
  codigo = revisar_liqvap(buscada, valor);
  if (codigo == VAPOR_ESTADO) codigo = buscar_liqvap(buscada, valor, e);
  if (codigo == VAPOR_ESTADO) copiar(e, estado);
  else
    for (int i = 0; i < VAPOR_LIQVAP_N; ++i) estado[i] = NAN;
}

// A fault in a batch, never seen with valid arguments, is found again
// lookup by lookup, each in its own environment, so that only the
// lookups that raise it say VAPOR_FALLO.
template <int N, typename Uno>
void rehacer(std::size_t n, float* estados, int* codigos, Uno uno) {
  for (std::size_t j = 0; j < n; ++j) {
    Guardia g;
    uno(j);
    if (g.fallo()) {
      codigos[j] = VAPOR_FALLO;
      for (int i = 0; i < N; ++i) estados[N * j + i] = NAN;
    }
  }
}

std::size_t encontrados(std::size_t n, const int* codigos) {
  std::size_t k = 0;
  for (std::size_t j = 0; j < n; ++j) k += codigos[j] == VAPOR_ESTADO;
  return k;
}

}  // namespace

extern "C" {

int vapor_vaptab(float presion, int buscada, float valor, float estado[6]) {
  return vapor_vaptab_textos(presion, buscada, valor, estado, nullptr);
}

int vapor_liqvap(int buscada, float valor, float estado[11]) {
  return vapor_liqvap_textos(buscada, valor, estado, nullptr);
}

int vapor_vaptab_textos(float presion, int buscada, float valor, float estado[6],
                        char textos[6][32]) {
  if (!estado) return VAPOR_NULO;
  int r = revisar_vaptab(presion, buscada, valor);
  if (r != VAPOR_ESTADO) return r;
  float e[VAPOR_VAPTAB_N];
  Guardia g;
  r = buscar_vaptab(presion, buscada, valor, e);
  if (g.fallo()) return VAPOR_FALLO;
  if (r != VAPOR_ESTADO) return r;
  copiar(e, estado);
  if (textos)
    for (int i = 0; i < VAPOR_VAPTAB_N; ++i) texto(e[i], textos[i]);
  return r;
}

int vapor_liqvap_textos(int buscada, float valor, float estado[11], char textos[11][32]) {
  if (!estado) return VAPOR_NULO;
  int r = revisar_liqvap(buscada, valor);
  if (r != VAPOR_ESTADO) return r;
  float e[VAPOR_LIQVAP_N];
  Guardia g;
  r = buscar_liqvap(buscada, valor, e);
  if (g.fallo()) return VAPOR_FALLO;
  if (r != VAPOR_ESTADO) return r;
  copiar(e, estado);
  if (textos)
    for (int i = 0; i < VAPOR_LIQVAP_N; ++i) texto(e[i], textos[i]);
  return r;
}

size_t vapor_texto(float x, char t[32]) {
  if (!t) return 0;
  return texto(x, t);
}

size_t vapor_vaptab_lote(size_t n, const float* presion, const int* buscada,
                         const float* valor, float* estados, int* codigos) {
  if (n == 0 || !presion || !buscada || !valor || !estados || !codigos) return 0;
  auto uno = [&](std::size_t j) {
    lote_vaptab(presion[j], buscada[j], valor[j], estados + VAPOR_VAPTAB_N * j, codigos[j]);
  };
  Guardia g;
  for (std::size_t j = 0; j < n; ++j) uno(j);
  if (g.fallo()) rehacer<VAPOR_VAPTAB_N>(n, estados, codigos, uno);
  return encontrados(n, codigos);
}

size_t vapor_liqvap_lote(size_t n, const int* buscada, const float* valor, float* estados,
                         int* codigos) {
  if (n == 0 || !buscada || !valor || !estados || !codigos) return 0;
  auto uno = [&](std::size_t j) {
    lote_liqvap(buscada[j], valor[j], estados + VAPOR_LIQVAP_N * j, codigos[j]);
  };
  Guardia g;
  for (std::size_t j = 0; j < n; ++j) uno(j);
  if (g.fallo()) rehacer<VAPOR_LIQVAP_N>(n, estados, codigos, uno);
  return encontrados(n, codigos);
}

int vapor_tabla(int programa, int fila, float* estado) {
  if (!estado) return VAPOR_NULO;
  if (programa == VAPOR_VAPTAB && fila >= 0 && fila < VAPOR_VAPTAB_FILAS) {
    int b = fila / vaptab::FILAS, r = fila % vaptab::FILAS;
    for (int i = 0; i < vaptab::LINEAS_RESULTADO; ++i) {
      int k = vaptab::CATALOGO[i].columna;
      estado[i] = k < 0 ? vaptab::etiq[b] : vaptab::data[r][vaptab::PROPIEDADES * b + k];
    }
    return VAPOR_ESTADO;
  }
  if (programa == VAPOR_LIQVAP && fila >= 0 && fila < VAPOR_LIQVAP_FILAS) {
    for (int i = 0; i < liqvap::LINEAS_RESULTADO; ++i)
      estado[i] = liqvap::data[fila][liqvap::CATALOGO[i].columna];
    return VAPOR_ESTADO;
  }
  return VAPOR_PROPIEDAD_INVALIDA;
}

}  // extern "C"

static_assert(int{VAPOR_VAPTAB_N} == int{vaptab::LINEAS_RESULTADO} &&
                  int{VAPOR_LIQVAP_N} == int{liqvap::LINEAS_RESULTADO},
              "a state is the program's result block");
static_assert(int{VAPOR_VAPTAB_FILAS} == vaptab::BLOQUES * vaptab::FILAS &&
                  int{VAPOR_LIQVAP_FILAS} == int{liqvap::FILAS},
              "the built-in tables, a state a row");
static_assert(int{VAPOR_TEXTO_MAX} > int{TEXTO_REAL_MAX}, "a number's text and its NUL");

namespace sin_guardia {

int revisar(int programa, float presion, int buscada, float valor) {
  if (programa == VAPOR_VAPTAB) return revisar_vaptab(presion, buscada, valor);
  if (programa == VAPOR_LIQVAP) return revisar_liqvap(buscada, valor);
  return VAPOR_PROPIEDAD_INVALIDA;
}

int buscar(int programa, float presion, int buscada, float valor, float* estado) {
  if (programa == VAPOR_VAPTAB) return buscar_vaptab(presion, buscada, valor, estado);
  return buscar_liqvap(buscada, valor, estado);
}

std::size_t texto(float x, char* t) { return ::texto(x, t); }

}  // namespace sin_guardia
