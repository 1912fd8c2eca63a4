/*
 * Writes each built-in table as a header line and then one line per tabulated state, with e.sep
 * between fields. Titles come from the catalogue and numbers from data, so the catalogue's columna
 * values must follow the order of data's columns.
 */
#include "tablas.h"

#include <cstdio>

#include <cstring>

#include "fila.h"
#include "liqvap.h"
#include "vaptab.h"

static void poner_entero(Escritor& e, int i) {
  char t[16];
  int n = std::snprintf(t, sizeof t, "%d", i);
  poner(e, t, static_cast<std::size_t>(n));
}

// The catalogue's table columns, in the table's order.
template <int N>
static void poner_columnas(Escritor& e, const Propiedad (&catalogo)[N]) {
  // Looking for column k on each pass gives the titles in column order whatever the catalogue's
  // own order; a negative columna never matches.
  for (int k = 0; k < N; ++k)
    for (const Propiedad& p : catalogo)
      if (p.columna == k) poner_titulo(e, p);
}

void tabla_vaptab(Escritor& e) {
  // The block's pressure, which is no column of the table.
  poner(e, "bloque");
  for (const Propiedad& p : vaptab::CATALOGO)
    if (p.columna < 0) poner_titulo(e, p);
  poner(e, e.sep);
  poner(e, "fila");
  poner_columnas(e, vaptab::CATALOGO);
  poner(e, '\n');
  for (int b = 0; b < vaptab::BLOQUES; ++b) {
    for (int r = 0; r < vaptab::FILAS; ++r) {
      poner_entero(e, b);
      poner(e, e.sep);
      poner_real(e, vaptab::etiq[b]);
      poner(e, e.sep);
      poner_entero(e, r);
      for (int k = 0; k < vaptab::PROPIEDADES; ++k) {
        poner(e, e.sep);
        // Block b starts at column 5 * b: b = 2 and k = 3 read column 13.
        poner_real(e, vaptab::data[r][5 * b + k]);
      }
      poner(e, '\n');
    }
  }
}

void tabla_liqvap(Escritor& e) {
  poner(e, "fila");
  poner_columnas(e, liqvap::CATALOGO);
  poner(e, '\n');
  for (int r = 0; r < liqvap::FILAS; ++r) {
    poner_entero(e, r);
    for (int k = 0; k < liqvap::COLUMNAS; ++k) {
      poner(e, e.sep);
      poner_real(e, liqvap::data[r][k]);
    }
    poner(e, '\n');
  }
}
