#include "ciclo.h"

#include "busqueda.h"
#include "dialogo.h"
#include "tabla.h"

namespace vaptab {

// The menu, its seven lines in one text.
#define MENU                                \
  "\n\t INICIAR BUSQUEDA POR:"                \
  "\n\n\t T_[" GRADO "C]----------PULSAR #1" \
  "\n\t v_[cm^3/g]------PULSAR #2"            \
  "\n\t u_[kJ/kg]-------PULSAR #3"            \
  "\n\t h_[kJ/kg]-------PULSAR #4"            \
  "\n\t s_[kJ/(kg.K)]---PULSAR #5"            \
  "\n\n\t SELECCION: "

#define OTRA "\n\n\t " ABRE_INTERROGACION "OTRA? (S/N): "

// The result block: T, the pressure as typed, then v, u, h and s.
static const Texto ETIQUETA[6] = {
    TEXTO("\n\t T= "), TEXTO("\n\n\t P= "), TEXTO("\n\n\t v= "),
    TEXTO("\n\n\t u= "), TEXTO("\n\n\t h= "), TEXTO("\n\n\t s= "),
};
static const Texto UNIDAD[6] = {
    TEXTO("_[" GRADO "C]"), TEXTO("_[Pa]"),    TEXTO("_[cm^3/g]"),
    TEXTO("_[kJ/kg]"),      TEXTO("_[kJ/kg]"), TEXTO("_[kJ/(kg.K)]"),
};

static void resultado(Consola& c, const float R[5], float p) {
  const float linea[6] = {R[0], p, R[1], R[2], R[3], R[4]};
  escribir_resultado(c, ETIQUETA, linea, UNIDAD, 6);
}

// Where the pressure lies, in bandera: not yet placed, equal to a block's
// pressure, or between two blocks' pressures.
enum : char { SIN_UBICAR = 'a', EN_BLOQUE = 'd', ENTRE_BLOQUES = 'i' };

// One cycle up to the repeat question; false when the input has ended.
static bool consulta(Consola& c) {
  char bandera = SIN_UBICAR;
  int marca = 0;
  int control = 0;
  float p = 0;
  float val = 0;
  int sel = 0;

  clrscr(c);
  escribir(c, TEXTO("R.M.T.L." "\n\n\t PRESION [Pa]: "));
  Paso paso = pedir_real(c, p);
  if (paso != SIGUE) return paso != TERMINA;
  if (p < etiq[0] || p > etiq[BLOQUES - 1]) {
    escribir(c, TEXTO("\n\t PRESION FUERA DE RANGO"));
    return true;
  }
  // The first tabulated pressure that reaches p: p is that block's, or lies
  // between it and the one before. p is in range, so there is one (a NaN,
  // which no read gives, would find none and no block).
  int b = bloques_abajo(p, 0, BLOQUES - 1);
  if (b < BLOQUES && etiq[b] == p) {
    bandera = EN_BLOQUE;
    marca = 5 * b;
  } else if (b > 0 && b < BLOQUES) {
    bandera = ENTRE_BLOQUES;
    marca = 5 * (b - 1);
  }

  escribir(c, TEXTO(MENU));
  paso = pedir_seleccion(c, PROPIEDADES, sel);
  if (paso != SIGUE) return paso != TERMINA;
  int col = sel - 1;
  escribir(c, TEXTO("\n\t VALOR: "));
  paso = pedir_real(c, val);
  if (paso != SIGUE) return paso != TERMINA;

  if (bandera == EN_BLOQUE && enrango(marca, col, val)) control = 1;
  if (bandera == ENTRE_BLOQUES && enrango(marca, col, val) &&
      enrango(marca + 5, col, val))
    control = 1;
  if (control != 1) {
    escribir(c, TEXTO("\n\t EL VALOR NO ESTA AL MENOS EN UNA TABLA"));
    return true;
  }
  if (bandera == EN_BLOQUE) {
    float direc[5];
    busqueda(marca, col, val, direc);
    resultado(c, direc, p);
  } else {
    float indir[5];
    entrebloques(marca, col, val, p, indir);
    resultado(c, indir, p);
  }
  return true;
}

void ciclo(Consola& c) {
  char resp;
  repetir(c, consulta, TEXTO(OTRA), resp);
}

}  // namespace vaptab
