#include "buscar.h"

#include "interpolar.h"
#include "tabla.h"

namespace liqvap {

bool buscar(int col, float val, float res[11]) {
  float valsup = data[0][col];
  float valinf = data[FILAS - 1][col];
  // Only the end rows decide the direction: ug and hg, which rise to a
  // largest value and fall again, are searched as falling columns.
  bool sube = valsup < valinf;
  bool dentro = sube ? val >= valsup && val <= valinf
                     : val <= valsup && val >= valinf;
  if (!dentro) return false;

  // The far row of each pair is compared, never the near one; the range
  // test guarantees a stop at i = 68 at the latest.
  int i = 0;
  while (i < FILAS - 2 &&
         !(sube ? data[i + 1][col] >= val : data[i + 1][col] <= val))
    ++i;
  for (int n = 0; n < COLUMNAS; ++n)
    res[n] = a_float(interpolar(data[i][n], data[i + 1][n], data[i][col],
                                data[i + 1][col], val));
  return true;
}

}  // namespace liqvap
