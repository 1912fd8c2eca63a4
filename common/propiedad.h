// One property of a program's result block, as the program's catalogue
// (vaptab/propiedades.h, liqvap/propiedades.h, written by
// tools/gentablas.py) gives it to vaplote and the tests.
#pragma once

struct Propiedad {
  const char* clave;               // "T", "vf"
  int columna;                     // in the program's table; -1 when none
  int menu;                        // the menu's number; 0 when none
  const char* nombre;              // "entalpía del vapor"
  const char* unidad;              // as written: "cm^3/g", "kJ/(kg.K)", "°C" in UTF-8
  const char* unidad_tipografica;  // "cm³/g", "kJ/(kg·K)"
};
