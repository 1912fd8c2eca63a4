#include "interpolar.h"
#include "liqvap.h"

namespace liqvap {

// The slopes of the eleven columns between rows i and i + 1, searched by
// column col. With the software extended type a division is most of what a
// lookup costs, so each set is worked out the first time a lookup needs it
// and kept, as the table never changes; only a lookup that would divide
// fills a slot, so no division happens that the rule would not make. With
// the x87 the divisions are cheap and independent: each is worked out
// where it is used.
struct AlVuelo {
  int i, col;
  ext operator[](int n) const {
    return pendiente(data[i][n], data[i + 1][n], data[i][col], data[i + 1][col]);
  }
  float inicio(int n) const { return data[i][n]; }
};

#if defined(EXTENDIDO_SOFTWARE)
typedef ::Pendientes<COLUMNAS> Pendientes;
static Pendientes pendientes[FILAS - 1][COLUMNAS];
static bool hechas[FILAS - 1][COLUMNAS];

static const Pendientes& pendientes_de(int i, int col) {
  Pendientes& r = pendientes[i][col];
  if (!hechas[i][col]) {
    AlVuelo a = {i, col};
    for (int n = 0; n < COLUMNAS; ++n) {
      r.p[n] = a[n];
      r.y0[n] = ext(a.inicio(n));
    }
    hechas[i][col] = true;
  }
  return r;
}
#else
static AlVuelo pendientes_de(int i, int col) { return AlVuelo{i, col}; }
#endif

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
  const auto& p = pendientes_de(i, col);
  ext distancia = ext(val) - ext(data[i][col]);
  for (int n = 0; n < COLUMNAS; ++n)
    res[n] = a_float(interpolar(p[n], distancia, p.inicio(n)));
  return true;
}

}  // namespace liqvap
