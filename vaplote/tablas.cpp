#include "tablas.h"

#include <cstdio>

#include "../liqvap/tabla.h"
#include "../vaptab/tabla.h"
#include "fila.h"

static void poner_entero(Escritor& e, int i) {
  char t[16];
  int n = std::snprintf(t, sizeof t, "%d", i);
  poner(e, t, static_cast<std::size_t>(n));
}

void tabla_vaptab(Escritor& e) {
  static const char cabecera[] =
      "bloque,P [Pa],fila,T [°C],v [cm^3/g],u [kJ/kg],h [kJ/kg],s [kJ/(kg.K)]\n";
  poner(e, cabecera, sizeof cabecera - 1);
  for (int b = 0; b < vaptab::BLOQUES; ++b) {
    for (int r = 0; r < vaptab::FILAS; ++r) {
      poner_entero(e, b);
      poner(e, ',');
      poner_real(e, vaptab::etiq[b]);
      poner(e, ',');
      poner_entero(e, r);
      for (int k = 0; k < vaptab::PROPIEDADES; ++k) {
        poner(e, ',');
        poner_real(e, vaptab::data[r][5 * b + k]);
      }
      poner(e, '\n');
    }
  }
}

void tabla_liqvap(Escritor& e) {
  static const char cabecera[] =
      "fila,T [°C],P [Pa],vf [cm^3/g],vg [cm^3/g],uf [kJ/kg],ug [kJ/kg],"
      "hf [kJ/kg],hfg [kJ/kg],hg [kJ/kg],sf [kJ/(kg.K)],sg [kJ/(kg.K)]\n";
  poner(e, cabecera, sizeof cabecera - 1);
  for (int r = 0; r < liqvap::FILAS; ++r) {
    poner_entero(e, r);
    for (int k = 0; k < liqvap::COLUMNAS; ++k) {
      poner(e, ',');
      poner_real(e, liqvap::data[r][k]);
    }
    poner(e, '\n');
  }
}
