/* The two lookups of if97.h for the web page (iapws.js): each call stores
 * its state's numbers here and returns the status; if97_web_valor reads
 * them one by one, so that no memory crosses between the page and the
 * module. */
#include "if97.h"

static double valores[12];

static void guardar(const struct if97_estado* e, double* v) {
  v[0] = e->p;
  v[1] = e->t;
  v[2] = e->v;
  v[3] = e->u;
  v[4] = e->h;
  v[5] = e->s;
}

int if97_web_vapor(double p, double t) {
  struct if97_estado e;
  int r = if97_vapor(p, t, &e);
  if (r != IF97_FUERA) guardar(&e, valores);
  return r;
}

int if97_web_saturacion(double t) {
  struct if97_estado liquido, vapor;
  int r = if97_saturacion(t, &liquido, &vapor);
  if (r != IF97_FUERA) {
    guardar(&liquido, valores);
    guardar(&vapor, valores + 6);
  }
  return r;
}

double if97_web_valor(int i) { return valores[i]; }
