/* The IF97 library from the command line, for its checks: one query a line
 * on standard input, one line of numbers (%.17g) or "fuera" on output.
 *
 *   vapor P T        if97_vapor: vapor|saturado, then p t v u h s
 *   saturacion T     if97_saturacion: saturado, the liquid's six, the vapour's
 *   presion P        if97_saturacion_presion, the same
 *   estado P T       if97_fase_unica: the region, then p t v u h s; or fuera
 *   densidad RHO T   region 3 at a density (kg/m³) and T in K: p v u h s in
 *                    IF97's units (MPa, m³/kg)
 *   ps T / ts P      the saturation line, K and MPa
 *   pb23 T / tb23 P  the boundary of regions 2 and 3
 *
 * P in Pa, T in °C unless said otherwise. */
#include <stdio.h>
#include <string.h>

#include "if97.h"
#include "regiones.h"

static void escribir(const struct if97_estado* e) {
  printf(" %.17g %.17g %.17g %.17g %.17g %.17g", e->p, e->t, e->v, e->u, e->h, e->s);
}

/* The statuses' names, by their values in if97.h. */
static const char* nombre(int r) {
  return r == IF97_VAPOR ? "vapor" : r == IF97_SATURADO ? "saturado" : "fuera";
}

int main(void) {
  char orden[16];
  double x, y;
  while (scanf("%15s %lf", orden, &x) == 2) {
    struct if97_estado a, b;
    int r;
    if (strcmp(orden, "vapor") == 0 && scanf("%lf", &y) == 1) {
      r = if97_vapor(x, y, &a);
      printf("%s", nombre(r));
      if (r != IF97_FUERA) escribir(&a);
    } else if (strcmp(orden, "saturacion") == 0 || strcmp(orden, "presion") == 0) {
      r = orden[0] == 's' ? if97_saturacion(x, &a, &b) : if97_saturacion_presion(x, &a, &b);
      printf("%s", nombre(r));
      if (r != IF97_FUERA) {
        escribir(&a);
        escribir(&b);
      }
    } else if (strcmp(orden, "estado") == 0 && scanf("%lf", &y) == 1) {
      int region = 0;
      if (if97_fase_unica(x, y, &a, &region) == IF97_FUERA) {
        printf("fuera");
      } else {
        printf("%d", region);
        escribir(&a);
      }
    } else if (strcmp(orden, "densidad") == 0 && scanf("%lf", &y) == 1) {
      struct if97_propiedades e = if97_region3(x, y);
      printf("%.17g %.17g %.17g %.17g %.17g", e.p, e.v, e.u, e.h, e.s);
    } else if (strcmp(orden, "ps") == 0) {
      printf("%.17g", if97_presion_sat(x));
    } else if (strcmp(orden, "ts") == 0) {
      printf("%.17g", if97_temperatura_sat(x));
    } else if (strcmp(orden, "pb23") == 0) {
      printf("%.17g", if97_presion_b23(x));
    } else if (strcmp(orden, "tb23") == 0) {
      printf("%.17g", if97_temperatura_b23(x));
    } else {
      fprintf(stderr, "consulta: unknown query %s\n", orden);
      return 2;
    }
    putchar('\n');
  }
  return fflush(stdout) != 0 || ferror(stdout);
}
