#include "contrato.h"
#include "interpolar.h"
#include "pendientes.h"
#include "liqvap.h"

namespace liqvap {

// The slopes of the eleven columns between rows i and i + 1, searched by
// column col. With the software extended type they are kept
// (pendientes.h). With the x87 the divisions are cheap and independent:
// each is worked out where it is used.
struct AlVuelo {
  int i, col;
  ext operator[](int n) const {
    return pendiente(data[i][n], data[i + 1][n], data[i][col], data[i + 1][col]);
  }
  float inicio(int n) const { return data[i][n]; }
};

#if defined(EXTENDIDO_SOFTWARE)
typedef ::Pendientes<COLUMNAS> Pendientes;
static Casilla<COLUMNAS> casillas[FILAS - 1][COLUMNAS];

static const Pendientes& pendientes_de(int i, int col, Pendientes& propia) {
  return pendientes_guardadas(casillas[i][col], propia, [=](Pendientes& r) {
    AlVuelo a = {i, col};
    for (int n = 0; n < COLUMNAS; ++n) {
      r.p[n] = a[n];
      r.y0[n] = ext(a.inicio(n));
    }
  });
}
#else
typedef AlVuelo Pendientes;
static AlVuelo pendientes_de(int i, int col, AlVuelo&) { return AlVuelo{i, col}; }
#endif

bool buscar(int col, float val, float res[11]) {
  REQUIERE(col >= 0 && col < COLUMNAS);
  // valsup and valinf: the column's values in the table's first row (0 C,
  // the top of the printed table) and its last (the critical point).
  float valsup = data[0][col];
  float valinf = data[FILAS - 1][col];
  // Only the end rows decide the direction: ug and hg, which rise to a
  // largest value and fall again, are searched as falling columns.
  bool sube = valsup < valinf;
  bool dentro = sube ? val >= valsup && val <= valinf : val <= valsup && val >= valinf;
  if (!dentro) return false;

  // The far row of each pair is compared, never the near one; the range
  // test guarantees a stop at i = 68 at the latest.
  int i = 0;
  while (i < FILAS - 2 && !(sube ? data[i + 1][col] >= val : data[i + 1][col] <= val)) ++i;
  Pendientes propia;
  const auto& p = pendientes_de(i, col, propia);
  ext distancia = ext(val) - ext(data[i][col]);
  for (int n = 0; n < COLUMNAS; ++n)
    res[n] = a_float(interpolar(p[n], distancia, p.inicio(n)));
  return true;
}

}  // namespace liqvap
