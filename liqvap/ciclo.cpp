#include "ciclo.h"

#include "buscar.h"
#include "dialogo.h"
#include "tabla.h"

namespace liqvap {

static const char* const MENU[] = {
    "\n\t INICIAR BUSQUEDA POR:",
    "\n\n\t T_[" GRADO "C]-----------PULSAR #1",
    "\n\t P_[Pa]-----------PULSAR #2",
    "\n\t vf_[cm^3/kg]-----PULSAR #3",
    "\n\t vg_[cm^3/kg]-----PULSAR #4",
    "\n\t uf_[kJ/kg]-------PULSAR #5",
    "\n\t ug_[kJ/kg]-----NO DISPONIBLE",
    "\n\t hf_[kJ/kg]-------PULSAR #7",
    "\n\t hfg_[kJ/kg]------PULSAR #8",
    "\n\t hg_[kJ/kg]-----NO DISPONIBLE",
    "\n\t sf_[kJ/(kg.K)]---PULSAR #10",
    "\n\t sg_[kJ/(kg.K)]---PULSAR #11",
    "\n\n\t SELECCION: ",
};

// Label and unit text of each column in the result block.
static const char* const ETIQUETA[COLUMNAS] = {
    "\n\t T=   ",  "\n\n\t P=   ", "\n\n\t vf=  ", "\n\n\t vg=  ",
    "\n\n\t uf=  ", "\n\n\t ug=  ", "\n\n\t hf=  ", "\n\n\t hfg= ",
    "\n\n\t hg=  ", "\n\n\t sf=  ", "\n\n\t sg=  ",
};
static const char* const UNIDAD[COLUMNAS] = {
    "_[" GRADO "C]", "_[Pa]",    "_[cm^3/g]", "_[cm^3/g]",
    "_[kJ/kg]",      "_[kJ/kg]", "_[kJ/kg]",  "_[kJ/kg]",
    "_[kJ/kg]",      "_[kJ/(kg.K)]", "_[kJ/(kg.K)]",
};

static const char OTRA[] = "\n\n\t " ABRE_INTERROGACION "OTRA? (S/N):";

// One cycle up to the repeat question; false when the input has ended.
static bool consulta(Consola& c) {
  int sel = 0;
  float val = 0;
  float res[COLUMNAS];

  clrscr(c);
  for (const char* linea : MENU) escribir(c, linea);
  Paso paso = pedir_seleccion(c, COLUMNAS, sel);
  if (paso != SIGUE) return paso != TERMINA;
  int col = sel - 1;
  escribir(c, "\n\t VALOR: ");
  paso = pedir_real(c, val);
  if (paso != SIGUE) return paso != TERMINA;

  if (!buscar(col, val, res)) {
    escribir(c, "\n\t " ABRE_EXCLAMACION "VALOR FUERA DE RANGO!");
    return true;
  }
  escribir_resultado(c, ETIQUETA, res, UNIDAD, COLUMNAS);
  return true;
}

void ciclo(Consola& c) {
  char salida;
  repetir(c, consulta, OTRA, salida);
}

}  // namespace liqvap
