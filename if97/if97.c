/* Which IF97 region a state lies in, and the states in the programs'
 * units. The boundaries in temperature are compared in °C, as the
 * programs give them, so that 350 °C and 800 °C fall where IF97 puts
 * 623.15 K and 1073.15 K whatever the rounding of t + 273.15. */
#include "if97.h"

#include "regiones.h"

#define KELVIN 273.15
#define T13_C 350.0 /* regions 1 and 3 below, 2 above 16.529 MPa */
#define T25_C 800.0 /* region 5 above */
#define TMAX_C 2000.0
/* The critical temperature in °C, from the one in kelvin: 647.096 - 273.15
   is 373.946 exactly in double, so the comparisons below are unchanged. */
#define TC_C (IF97_TC - KELVIN)
#define PMAX 100.0 /* MPa, up to 800 °C */
#define PMAX5 50.0 /* MPa, above 800 °C */

static void a_estado(struct if97_propiedades x, double p, double t, struct if97_estado* e) {
  e->p = p;
  e->t = t;
  e->v = x.v * 1000;
  e->u = x.u;
  e->h = x.h;
  e->s = x.s;
}

static struct if97_propiedades region3(double pm, double tk, enum if97_rama rama) {
  return if97_region3(if97_densidad3(pm, tk, rama), tk);
}

/* Both phases at the saturation temperature tk and pressure pm (MPa). */
static void saturacion(double pm, double tk, double p, double t, struct if97_estado* liquido,
                       struct if97_estado* vapor) {
  if (tk <= IF97_T13) {
    a_estado(if97_region1(tk, pm), p, t, liquido);
    a_estado(if97_region2(tk, pm), p, t, vapor);
  } else if (tk >= IF97_TC || pm >= IF97_PC) {
    /* The critical point, where both phases are one: the saturation
     * pressure there lies a few 1e-11 off the region's critical pressure,
     * which would set the two densities apart by a fraction of a kg/m³. */
    a_estado(if97_region3(IF97_RHOC, IF97_TC), p, t, liquido);
    *vapor = *liquido;
  } else {
    a_estado(region3(pm, tk, IF97_RAMA_LIQUIDO), p, t, liquido);
    a_estado(region3(pm, tk, IF97_RAMA_VAPOR), p, t, vapor);
  }
}

int if97_saturacion(double t, struct if97_estado* liquido, struct if97_estado* vapor) {
  if (!(t >= 0 && t <= TC_C)) return IF97_FUERA;
  double tk = t + KELVIN, pm = if97_presion_sat(tk);
  saturacion(pm, tk, pm * 1e6, t, liquido, vapor);
  return IF97_SATURADO;
}

int if97_saturacion_presion(double p, struct if97_estado* liquido,
                            struct if97_estado* vapor) {
  double pm = p / 1e6;
  if (!(pm >= if97_presion_sat(KELVIN) && pm <= IF97_PC)) return IF97_FUERA;
  double tk = if97_temperatura_sat(pm);
  saturacion(pm, tk, p, tk - KELVIN, liquido, vapor);
  return IF97_SATURADO;
}

/* IF97's region at (p, t) off the saturation line, from the boundaries in
 * p and T alone: 1, 2, 3 or 5, or IF97_FUERA outside its range. */
enum { SIN_REGION = 0 };

static int region(double pm, double t, double tk) {
  if (!(pm > 0 && t >= 0 && t <= TMAX_C)) return SIN_REGION;
  if (t > T25_C) return pm <= PMAX5 ? IF97_REGION_5 : SIN_REGION;
  if (pm > PMAX) return SIN_REGION;
  if (t <= T13_C) return pm >= if97_presion_sat(tk) ? IF97_REGION_1 : IF97_REGION_2;
  return pm <= if97_presion_b23(tk) ? IF97_REGION_2 : IF97_REGION_3;
}

static void en_region(int r, double pm, double tk, enum if97_rama rama, double p, double t,
                      struct if97_estado* e) {
  struct if97_propiedades x = r == IF97_REGION_1   ? if97_region1(tk, pm)
                              : r == IF97_REGION_2 ? if97_region2(tk, pm)
                              : r == IF97_REGION_3 ? region3(pm, tk, rama)
                                                   : if97_region5(tk, pm);
  a_estado(x, p, t, e);
}

int if97_vapor(double p, double t, struct if97_estado* e) {
  double pm = p / 1e6, tk = t + KELVIN;
  int r = region(pm, t, tk);
  if (r == SIN_REGION) return IF97_FUERA;
  if (r != IF97_REGION_5 && pm <= IF97_PC) {
    /* Below the triple-point pressure every temperature is vapour. */
    if (pm >= if97_presion_sat(KELVIN)) {
      double ts = if97_temperatura_sat(pm);
      if (tk <= ts) {
        struct if97_estado liquido;
        saturacion(pm, ts, p, ts - KELVIN, &liquido, e);
        return IF97_SATURADO;
      }
    }
  } else if (r != IF97_REGION_5 && t <= TC_C) {
    return IF97_FUERA; /* a compressed liquid: no vapour side */
  }
  /* Region 1 here is a state within rounding of the saturation line, the
   * saturation temperature below it: its vapour side. */
  en_region(r == IF97_REGION_1 ? IF97_REGION_2 : r, pm, tk,
            pm <= IF97_PC ? IF97_RAMA_VAPOR : IF97_RAMA_UNICA, p, t, e);
  return IF97_VAPOR;
}

int if97_fase_unica(double p, double t, struct if97_estado* e, int* region_) {
  double pm = p / 1e6, tk = t + KELVIN;
  int r = region(pm, t, tk);
  if (r == SIN_REGION) return IF97_FUERA;
  enum if97_rama rama = IF97_RAMA_UNICA;
  if (r == IF97_REGION_3 && t < TC_C)
    rama = pm > if97_presion_sat(tk) ? IF97_RAMA_LIQUIDO : IF97_RAMA_VAPOR;
  en_region(r, pm, tk, rama, p, t, e);
  *region_ = r;
  return IF97_UNA_FASE;
}
