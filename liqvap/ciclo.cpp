/*
 * Runs the lookup dialogue: a pass clears the screen, shows the menu, reads a column number and a
 * value, then prints the interpolated state or the out-of-range message. ciclo hands that pass to
 * repetir along with the repeat question, and the pass's bool tells whether input remains.
 */
#include "dialogo.h"
#include "liqvap.h"

namespace liqvap {

// The menu, its thirteen lines in one text.
#define MENU                          \
  "\n\t INICIAR BUSQUEDA POR:"        \
  "\n\n\t T_[" GRADO                  \
  "C]-----------PULSAR #1"            \
  "\n\t P_[Pa]-----------PULSAR #2"   \
  "\n\t vf_[cm^3/kg]-----PULSAR #3"   \
  "\n\t vg_[cm^3/kg]-----PULSAR #4"   \
  "\n\t uf_[kJ/kg]-------PULSAR #5"   \
  "\n\t ug_[kJ/kg]-----NO DISPONIBLE" \
  "\n\t hf_[kJ/kg]-------PULSAR #7"   \
  "\n\t hfg_[kJ/kg]------PULSAR #8"   \
  "\n\t hg_[kJ/kg]-----NO DISPONIBLE" \
  "\n\t sf_[kJ/(kg.K)]---PULSAR #10"  \
  "\n\t sg_[kJ/(kg.K)]---PULSAR #11"  \
  "\n\n\t SELECCION: "

// Label and unit text of each column in the result block.
static const Texto ETIQUETA[COLUMNAS] = {
    TEXTO("\n\t T=   "),   TEXTO("\n\n\t P=   "), TEXTO("\n\n\t vf=  "),
    TEXTO("\n\n\t vg=  "), TEXTO("\n\n\t uf=  "), TEXTO("\n\n\t ug=  "),
    TEXTO("\n\n\t hf=  "), TEXTO("\n\n\t hfg= "), TEXTO("\n\n\t hg=  "),
    TEXTO("\n\n\t sf=  "), TEXTO("\n\n\t sg=  "),
};
// Entries follow the table's column order, as ETIQUETA and res do, so the three must change
// together.
static const Texto UNIDAD[COLUMNAS] = {
    TEXTO("_[" GRADO "C]"), TEXTO("_[Pa]"),        TEXTO("_[cm^3/g]"),    TEXTO("_[cm^3/g]"),
    TEXTO("_[kJ/kg]"),      TEXTO("_[kJ/kg]"),     TEXTO("_[kJ/kg]"),     TEXTO("_[kJ/kg]"),
    TEXTO("_[kJ/kg]"),      TEXTO("_[kJ/(kg.K)]"), TEXTO("_[kJ/(kg.K)]"),
};

#define OTRA "\n\n\t " ABRE_INTERROGACION "OTRA? (S/N):"

// One cycle up to the repeat question; false when the input has ended.
static bool consulta(Consola& c) {
  int sel = 0;
  float val = 0;
  float res[COLUMNAS];

  clrscr(c);
  escribir(c, TEXTO(MENU));
  Paso paso = pedir_seleccion(c, COLUMNAS, sel);
  // Anything but SIGUE abandons the pass, but only TERMINA returns false.
  if (paso != SIGUE) return paso != TERMINA;
  // The menu counts from 1 and the table from 0: selection 5 becomes column 4, uf.
  int col = sel - 1;
  escribir(c, TEXTO("\n\t VALOR: "));
  paso = pedir_real(c, val);
  if (paso != SIGUE) return paso != TERMINA;

  // On false res is still uninitialized, so this branch must return before the result is written.
  if (!buscar(col, val, res)) {
    escribir(c, TEXTO("\n\t " VALOR_FUERA_DE_RANGO));
    return true;
  }
  escribir_resultado(c, ETIQUETA, res, UNIDAD, COLUMNAS);
  return true;
}

void ciclo(Consola& c) {
  char salida;
  repetir(c, consulta, TEXTO(OTRA), salida);
}

}  // namespace liqvap
