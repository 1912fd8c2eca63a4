#include "busqueda.h"

#include "interpolar.h"
#include "tabla.h"

namespace vaptab {

bool enrango(int m, int k, float v) {
  return data[0][m + k] <= v && v <= data[FILAS - 1][m + k];
}

void busqueda(int m, int k, float v, float result[5]) {
  int sc = m + k;
  // Row 0 is not compared: the range test has already placed v above it.
  int i = 0;
  while (i < FILAS - 2 && !(data[i + 1][sc] >= v)) ++i;
  float x0 = data[i][sc];
  float x1 = data[i + 1][sc];
  for (int n = 0; n < PROPIEDADES; ++n)
    result[n] = a_float(interpolar(data[i][m + n], data[i + 1][m + n], x0, x1, v));
}

void entrebloques(int m, int k, float v, float p, float result[5]) {
  float indir1[5];
  float indir2[5];
  busqueda(m, k, v, indir1);
  busqueda(m + 5, k, v, indir2);
  int i = 1;
  while (i < BLOQUES - 1 && !(etiq[i] >= p)) ++i;
  float p1 = etiq[i - 1];
  float p2 = etiq[i];
  // Linear in the pressure itself, between the two block results as stored.
  for (int n = 0; n < PROPIEDADES; ++n)
    result[n] = a_float(interpolar(indir1[n], indir2[n], p1, p2, p));
}

bool colocar(float p, char& bandera, int& marca) {
  bandera = SIN_UBICAR;
  if (p < etiq[0] || p > etiq[BLOQUES - 1]) return false;
  // An equal pressure anywhere in the list wins over the scan between
  // blocks, so 100000 Pa is block 3 itself, never between 2 and 3.
  for (int i = 0; i < BLOQUES && bandera == SIN_UBICAR; ++i)
    if (etiq[i] == p) {
      bandera = EN_BLOQUE;
      marca = 5 * i;
    }
  for (int i = 1; i < BLOQUES && bandera == SIN_UBICAR; ++i)
    if (etiq[i] >= p) {
      bandera = ENTRE_BLOQUES;
      marca = 5 * (i - 1);
    }
  return true;
}

bool consultar(char bandera, int marca, int k, float v, float p, float result[5]) {
  if (bandera == EN_BLOQUE) {
    if (!enrango(marca, k, v)) return false;
    busqueda(marca, k, v, result);
    return true;
  }
  if (!enrango(marca, k, v) || !enrango(marca + 5, k, v)) return false;
  entrebloques(marca, k, v, p, result);
  return true;
}

}  // namespace vaptab
