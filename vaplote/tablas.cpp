/*
 * Writes each built-in table as a header line, then one line per state that vapor_tabla copies
 * out, with no lookup made. Titles and values both run in catalogue index order, so the two loops
 * of a table must skip the same index to keep columns aligned.
 */
#include "tablas.h"

#include <cstdio>

#include "fila.h"
#include "vapor.h"

static void poner_entero(Escritor& e, int i) {
  char t[16];
  int n = std::snprintf(t, sizeof t, "%d", i);
  poner(e, t, static_cast<std::size_t>(n));
}

static void titulo(Escritor& e, int programa, int i) {
  poner_titulo(e, vapor_clave(programa, i), vapor_unidad(programa, i));
}

// PRESION is the pressure's index in a vaptab state, not a column of vaptab::data.
enum { FILAS_BLOQUE = 12, PRESION = 1 };

void tabla_vaptab(Escritor& e) {
  // The block's pressure, which is no column of the table.
  poner(e, "bloque");
  titulo(e, VAPOR_VAPTAB, PRESION);
  poner(e, e.sep);
  poner(e, "fila");
  for (int i = 0; i < VAPOR_VAPTAB_N; ++i)
    if (i != PRESION) titulo(e, VAPOR_VAPTAB, i);
  poner(e, '\n');
  for (int f = 0; f < VAPOR_VAPTAB_FILAS; ++f) {
    float estado[VAPOR_VAPTAB_N];
    // The status can be ignored: f stays within the table, so estado is always filled.
    vapor_tabla(VAPOR_VAPTAB, f, estado);
    // Row 30 gives bloque 2 here and fila 6 below.
    poner_entero(e, f / FILAS_BLOQUE);
    poner(e, e.sep);
    poner_real(e, estado[PRESION]);
    poner(e, e.sep);
    poner_entero(e, f % FILAS_BLOQUE);
    for (int i = 0; i < VAPOR_VAPTAB_N; ++i) {
      if (i == PRESION) continue;
      poner(e, e.sep);
      poner_real(e, estado[i]);
    }
    poner(e, '\n');
  }
}

void tabla_liqvap(Escritor& e) {
  poner(e, "fila");
  for (int i = 0; i < VAPOR_LIQVAP_N; ++i) titulo(e, VAPOR_LIQVAP, i);
  poner(e, '\n');
  for (int f = 0; f < VAPOR_LIQVAP_FILAS; ++f) {
    float estado[VAPOR_LIQVAP_N];
    vapor_tabla(VAPOR_LIQVAP, f, estado);
    poner_entero(e, f);
    for (int i = 0; i < VAPOR_LIQVAP_N; ++i) {
      poner(e, e.sep);
      poner_real(e, estado[i]);
    }
    poner(e, '\n');
  }
}
