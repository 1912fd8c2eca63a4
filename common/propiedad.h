// One property of a program's result block, as the program's catalogue
// (vaptab/propiedades.h, liqvap/propiedades.h, written by
// tools/gentablas.py) gives it to vaplote and the tests; and the rules a
// catalogue must keep, which each catalogue asserts at compile time.
#pragma once

struct Propiedad {
  const char* clave;               // "T", "vf"
  int columna;                     // in the program's table; -1 when none
  int menu;                        // the menu's number; 0 when none
  const char* nombre;              // "entalpía del vapor"
  const char* unidad;              // as written: "cm^3/g", "kJ/(kg.K)", "°C" in UTF-8
  const char* unidad_tipografica;  // "cm³/g", "kJ/(kg·K)"
  bool impresa;  // a result line of the program; false: vaplote's or the page's own
};

// vaplote and the page read each result line into its property's place,
// and fill it from the table's column: a catalogue that lists a value the
// program does not print, or a column outside the table, would have them
// index -1 or past the end. These make such a catalogue fail to build.

// Every entry is one the program prints.
template <int N>
constexpr bool catalogo_impreso(const Propiedad (&c)[N]) {
  for (const Propiedad& p : c)
    if (!p.impresa) return false;
  return true;
}

// Each column 0 to columnas - 1 is the column of exactly one entry, and
// no entry has another but -1.
template <int N>
constexpr bool columnas_una_vez(const Propiedad (&c)[N], int columnas) {
  for (const Propiedad& p : c)
    if (p.columna < -1 || p.columna >= columnas) return false;
  for (int k = 0; k < columnas; ++k) {
    int veces = 0;
    for (const Propiedad& p : c) veces += p.columna == k;
    if (veces != 1) return false;
  }
  return true;
}

// The entries with no column: result lines the program fills from what is
// typed, whose number the catalogue states.
template <int N>
constexpr int lineas_sin_columna(const Propiedad (&c)[N]) {
  int n = 0;
  for (const Propiedad& p : c) n += p.columna < 0;
  return n;
}

// Menu numbers are 0 (none) or at least 1, each used once.
template <int N>
constexpr bool menus_distintos(const Propiedad (&c)[N]) {
  for (int i = 0; i < N; ++i) {
    if (c[i].menu < 0) return false;
    for (int j = i + 1; j < N; ++j)
      if (c[i].menu > 0 && c[i].menu == c[j].menu) return false;
  }
  return true;
}

// A value apart: not printed, not in the menu, and any column it reads in
// the table.
template <int N>
constexpr bool aparte_valido(const Propiedad (&c)[N], int columnas) {
  for (const Propiedad& p : c)
    if (p.impresa || p.menu != 0 || p.columna < -1 || p.columna >= columnas) return false;
  return true;
}
