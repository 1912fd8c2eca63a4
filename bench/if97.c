/* A peer for the speed comparison: the states that vaptab and liqvap look
 * up, computed instead from the IAPWS-IF97 equations (the library in
 * if97/) in double precision and printed with printf.
 *
 *     if97 vaptab   reads "p sel value answer" (p in Pa, sel 1: T in C)
 *     if97 liqvap   reads "sel value answer"   (sel 1: T in C, 2: P in Pa)
 *
 * Only the selections that the equations answer directly are taken; any
 * other, or a state that is not vapour (vaptab) or not on the saturation
 * line (liqvap), ends the program with status 1 and a message, so that a
 * comparison never times states it did not compute. */
#include <stdio.h>
#include <string.h>

#include "if97.h"

static int fuera(const char* que, double x) {
  fprintf(stderr, "if97: %s %g outside the states computed here\n", que, x);
  return 1;
}

static int vaptab(void) {
  double p, x;
  int sel;
  char resp = 's';
  while ((resp == 's' || resp == 'S') && scanf("%lf %d %lf %c", &p, &sel, &x, &resp) == 4) {
    struct if97_estado e;
    if (sel != 1) return fuera("selection", sel);
    if (if97_vapor(p, x, &e) != IF97_VAPOR) return fuera("temperature", x);
    printf(
        "\n\t T= %.6g_[\xF8"
        "C]\n\n\t P= %.6g_[Pa]\n\n\t v= %.6g_[cm^3/g]"
        "\n\n\t u= %.6g_[kJ/kg]\n\n\t h= %.6g_[kJ/kg]"
        "\n\n\t s= %.6g_[kJ/(kg.K)]\n",
        e.t, e.p, e.v, e.u, e.h, e.s);
  }
  return 0;
}

static int liqvap(void) {
  double x;
  int sel;
  char resp = 's';
  while ((resp == 's' || resp == 'S') && scanf("%d %lf %c", &sel, &x, &resp) == 3) {
    struct if97_estado f, g;
    if (sel == 1) {
      if (if97_saturacion(x, &f, &g) != IF97_SATURADO)
        return fuera("saturation temperature", x);
    } else if (sel == 2) {
      if (if97_saturacion_presion(x, &f, &g) != IF97_SATURADO)
        return fuera("saturation pressure", x);
    } else {
      return fuera("selection", sel);
    }
    printf(
        "\n\t T=   %.6g_[\xF8"
        "C]\n\n\t P=   %.6g_[Pa]"
        "\n\n\t vf=  %.6g_[cm^3/g]\n\n\t vg=  %.6g_[cm^3/g]"
        "\n\n\t uf=  %.6g_[kJ/kg]\n\n\t ug=  %.6g_[kJ/kg]"
        "\n\n\t hf=  %.6g_[kJ/kg]\n\n\t hfg= %.6g_[kJ/kg]"
        "\n\n\t hg=  %.6g_[kJ/kg]\n\n\t sf=  %.6g_[kJ/(kg.K)]"
        "\n\n\t sg=  %.6g_[kJ/(kg.K)]\n",
        f.t, f.p, f.v, g.v, f.u, g.u, f.h, g.h - f.h, g.h, f.s, g.s);
  }
  return 0;
}

static int salida(int r) {
  if (fflush(stdout) != 0 || ferror(stdout)) {
    fprintf(stderr, "if97: output could not be written\n");
    return 1;
  }
  return r;
}

int main(int argc, char** argv) {
  if (argc == 2 && strcmp(argv[1], "vaptab") == 0) return salida(vaptab());
  if (argc == 2 && strcmp(argv[1], "liqvap") == 0) return salida(liqvap());
  fprintf(stderr, "usage: if97 vaptab|liqvap < states\n");
  return 2;
}
