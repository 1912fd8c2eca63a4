// The saturated dialogue as the rules give it, over the committed table.
#include "liqvap.h"
#include "oraculo.h"

namespace {

using liqvap::data;

const int NCOLUMNAS = 11, ULTIMA_FILA = 69;

const char* const MENU =
    "\n\t INICIAR BUSQUEDA POR:"
    "\n\n\t T_[\xF8"
    "C]-----------PULSAR #1"
    "\n\t P_[Pa]-----------PULSAR #2"
    "\n\t vf_[cm^3/kg]-----PULSAR #3"
    "\n\t vg_[cm^3/kg]-----PULSAR #4"
    "\n\t uf_[kJ/kg]-------PULSAR #5"
    "\n\t ug_[kJ/kg]-----NO DISPONIBLE"
    "\n\t hf_[kJ/kg]-------PULSAR #7"
    "\n\t hfg_[kJ/kg]------PULSAR #8"
    "\n\t hg_[kJ/kg]-----NO DISPONIBLE"
    "\n\t sf_[kJ/(kg.K)]---PULSAR #10"
    "\n\t sg_[kJ/(kg.K)]---PULSAR #11"
    "\n\n\t SELECCION: ";

const char* const LINEA[NCOLUMNAS][2] = {
    {"\n\t T=   ",
     "_[\xF8"
     "C]"},
    {"\n\n\t P=   ", "_[Pa]"},
    {"\n\n\t vf=  ", "_[cm^3/g]"},
    {"\n\n\t vg=  ", "_[cm^3/g]"},
    {"\n\n\t uf=  ", "_[kJ/kg]"},
    {"\n\n\t ug=  ", "_[kJ/kg]"},
    {"\n\n\t hf=  ", "_[kJ/kg]"},
    {"\n\n\t hfg= ", "_[kJ/kg]"},
    {"\n\n\t hg=  ", "_[kJ/kg]"},
    {"\n\n\t sf=  ", "_[kJ/(kg.K)]"},
    {"\n\n\t sg=  ", "_[kJ/(kg.K)]"},
};

// The state at v of column k: false when v lies outside the end rows.
// A column runs the way its end rows say (ug and hg, which rise and fall,
// count as falling); the pair is the one that ends at the first row from
// row 1 on that reaches v in that direction.
bool buscar_ref(int k, float v, float r[NCOLUMNAS]) {
  float primera = data[0][k], ultima = data[ULTIMA_FILA][k];
  bool sube = primera < ultima;
  float menor = sube ? primera : ultima, mayor = sube ? ultima : primera;
  if (v < menor || v > mayor) return false;
  int alta = 1;
  while (sube ? data[alta][k] < v : data[alta][k] > v) ++alta;
  for (int n = 0; n < NCOLUMNAS; ++n)
    r[n] = interpolar_ref(data[alta - 1][n], data[alta][n], data[alta - 1][k], data[alta][k],
                          v);
  return true;
}

}  // namespace

bool ciclo_liqvap_ref(LectorRef& in, SalidaRef& out) {
  const char* OTRA = "\n\n\t \xA8OTRA? (S/N):";
  out.borrar();
  out.texto(MENU);
  short sel;
  Lectura l = in.entero(sel);
  if (l == FIN) return false;
  if (l == FALLO || sel < 1 || sel > NCOLUMNAS) {
    rechazo_ref(in, out, l == FALLO ? "\n\t DATO NO VALIDO" : "\n\t SELECCION NO VALIDA");
    return otra_ref(in, out, OTRA);
  }
  out.texto("\n\t VALOR: ");
  float v;
  l = in.real(v);
  if (l == FIN) return false;
  if (l == FALLO) {
    rechazo_ref(in, out, "\n\t DATO NO VALIDO");
    return otra_ref(in, out, OTRA);
  }
  float r[NCOLUMNAS];
  if (!buscar_ref(sel - 1, v, r)) {
    out.texto(
        "\n\t \xAD"
        "VALOR FUERA DE RANGO!");
    return otra_ref(in, out, OTRA);
  }
  for (int j = 0; j < NCOLUMNAS; ++j) {
    out.texto(LINEA[j][0]);
    out.real(r[j]);
    out.texto(LINEA[j][1]);
  }
  return otra_ref(in, out, OTRA);
}
