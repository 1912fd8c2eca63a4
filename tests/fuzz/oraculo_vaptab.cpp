// The superheated dialogue as the rules give it, over the committed table.
#include "oraculo.h"
#include "vaptab.h"

namespace {

using vaptab::data;
using vaptab::etiq;

const int NBLOQUES = 24, ULTIMA_FILA = 11;

const char* const MENU =
    "\n\t INICIAR BUSQUEDA POR:"
    "\n\n\t T_[\xF8"
    "C]----------PULSAR #1"
    "\n\t v_[cm^3/g]------PULSAR #2"
    "\n\t u_[kJ/kg]-------PULSAR #3"
    "\n\t h_[kJ/kg]-------PULSAR #4"
    "\n\t s_[kJ/(kg.K)]---PULSAR #5"
    "\n\n\t SELECCION: ";

// Label and unit of each result line: T, the pressure, v, u, h, s.
const char* const LINEA[6][2] = {
    {"\n\t T= ",
     "_[\xF8"
     "C]"},
    {"\n\n\t P= ", "_[Pa]"},
    {"\n\n\t v= ", "_[cm^3/g]"},
    {"\n\n\t u= ", "_[kJ/kg]"},
    {"\n\n\t h= ", "_[kJ/kg]"},
    {"\n\n\t s= ", "_[kJ/(kg.K)]"},
};

float celda(int b, int fila, int k) { return data[fila][5 * b + k]; }

// Whether v lies between the first and the last row of block b in
// property k, both ends included.
bool dentro(int b, int k, float v) {
  return !(v < celda(b, 0, k)) && !(v > celda(b, ULTIMA_FILA, k));
}

// The five properties at v of property k in block b: the pair of rows is
// the one that ends at the first row from row 1 on whose value reaches v.
void en_bloque(int b, int k, float v, float r[5]) {
  int alta = 1;
  while (celda(b, alta, k) < v) ++alta;
  float x0 = celda(b, alta - 1, k), x1 = celda(b, alta, k);
  for (int n = 0; n < 5; ++n)
    r[n] = interpolar_ref(celda(b, alta - 1, n), celda(b, alta, n), x0, x1, v);
}

}  // namespace

bool ciclo_vaptab_ref(LectorRef& in, SalidaRef& out) {
  const char* OTRA = "\n\n\t \xA8OTRA? (S/N): ";
  out.borrar();
  out.texto("R.M.T.L.\n\n\t PRESION [Pa]: ");
  float p;
  Lectura l = in.real(p);
  if (l == FIN) return false;
  if (l == FALLO) {
    rechazo_ref(in, out, "\n\t DATO NO VALIDO");
    return otra_ref(in, out, OTRA);
  }
  if (p < etiq[0] || p > etiq[NBLOQUES - 1]) {
    out.texto("\n\t PRESION FUERA DE RANGO");
    return otra_ref(in, out, OTRA);
  }
  // The block of that pressure, or the lower of the two around it.
  int b = 0;
  bool entre = true;
  for (int i = 0; i < NBLOQUES; ++i)
    if (etiq[i] == p) {
      b = i;
      entre = false;
      break;
    }
  if (entre)
    while (etiq[b + 1] < p) ++b;

  out.texto(MENU);
  short sel;
  l = in.entero(sel);
  if (l == FIN) return false;
  if (l == FALLO || sel < 1 || sel > 5) {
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
  int k = sel - 1;
  if (!dentro(b, k, v) || (entre && !dentro(b + 1, k, v))) {
    out.texto("\n\t EL VALOR NO ESTA AL MENOS EN UNA TABLA");
    return otra_ref(in, out, OTRA);
  }
  float r[5];
  en_bloque(b, k, v, r);
  if (entre) {
    float r2[5];
    en_bloque(b + 1, k, v, r2);
    for (int n = 0; n < 5; ++n) r[n] = interpolar_ref(r[n], r2[n], etiq[b], etiq[b + 1], p);
  }
  const float linea[6] = {r[0], p, r[1], r[2], r[3], r[4]};
  for (int j = 0; j < 6; ++j) {
    out.texto(LINEA[j][0]);
    out.real(linea[j]);
    out.texto(LINEA[j][1]);
  }
  return otra_ref(in, out, OTRA);
}
