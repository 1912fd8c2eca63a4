#include "dialogo.h"
#include "vaptab.h"

namespace vaptab {

// The menu, its seven lines in one text.
#define MENU                       \
  "\n\t INICIAR BUSQUEDA POR:"     \
  "\n\n\t T_[" GRADO               \
  "C]----------PULSAR #1"          \
  "\n\t v_[cm^3/g]------PULSAR #2" \
  "\n\t u_[kJ/kg]-------PULSAR #3" \
  "\n\t h_[kJ/kg]-------PULSAR #4" \
  "\n\t s_[kJ/(kg.K)]---PULSAR #5" \
  "\n\n\t SELECCION: "

#define OTRA "\n\n\t " ABRE_INTERROGACION "OTRA? (S/N): "

// The result block: T, the pressure as typed, then v, u, h and s.
static const Texto ETIQUETA[6] = {
    TEXTO("\n\t T= "),   TEXTO("\n\n\t P= "), TEXTO("\n\n\t v= "),
    TEXTO("\n\n\t u= "), TEXTO("\n\n\t h= "), TEXTO("\n\n\t s= "),
};
static const Texto UNIDAD[6] = {
    TEXTO("_[" GRADO "C]"), TEXTO("_[Pa]"),    TEXTO("_[cm^3/g]"),
    TEXTO("_[kJ/kg]"),      TEXTO("_[kJ/kg]"), TEXTO("_[kJ/(kg.K)]"),
};

// R has no pressure, so p goes in second and v to s move one place down, to match ETIQUETA and
// UNIDAD index by index.
static void resultado(Consola& c, const float R[5], float p) {
  const float linea[6] = {R[0], p, R[1], R[2], R[3], R[4]};
  escribir_resultado(c, ETIQUETA, linea, UNIDAD, 6);
}

// One cycle up to the repeat question; false when the input has ended.
static bool consulta(Consola& c) {
  char bandera = SIN_UBICAR;
  int marca = 0;
  float p = 0;
  float val = 0;
  int sel = 0;

  clrscr(c);
  escribir(c, TEXTO("R.M.T.L."
                    "\n\n\t PRESION [Pa]: "));
  Paso paso = pedir_real(c, p);
  if (paso != SIGUE) return paso != TERMINA;
  if (!colocar(p, bandera, marca)) {
    escribir(c, TEXTO("\n\t " PRESION_FUERA_DE_RANGO));
    return true;
  }

  escribir(c, TEXTO(MENU));
  paso = pedir_seleccion(c, PROPIEDADES, sel);
  if (paso != SIGUE) return paso != TERMINA;
  int col = sel - 1;
  escribir(c, TEXTO("\n\t VALOR: "));
  paso = pedir_real(c, val);
  if (paso != SIGUE) return paso != TERMINA;

  float R[5];
  if (!consultar(bandera, marca, col, val, p, R)) {
    escribir(c, TEXTO("\n\t " VALOR_FUERA_DE_TABLA));
    return true;
  }
  resultado(c, R, p);
  return true;
}

void ciclo(Consola& c) {
  char resp;
  repetir(c, consulta, TEXTO(OTRA), resp);
}

}  // namespace vaptab
