/* The properties of water and steam from IAPWS-IF97, the industrial
 * formulation, in double precision and in the programs' units: pressure in
 * Pa, temperature in °C, specific volume in cm³/g, internal energy and
 * enthalpy in kJ/kg, entropy in kJ/(kg·K), counted from the liquid at the
 * triple point (u and s zero there).
 *
 * The steam tables' values are checked against these states; nothing here
 * depends on the tables, the console or the extended type. */
#ifndef IF97_H
#define IF97_H

#ifdef __cplusplus
extern "C" {
#endif

struct if97_estado {
  double p, t, v, u, h, s;
};

/* What a lookup found: each status one number, the same in every call. */
enum { IF97_FUERA = 0, IF97_VAPOR = 1, IF97_SATURADO = 2, IF97_UNA_FASE = 3 };

/* IF97's regions where a single phase is defined (region 4 is the
 * saturation line), numbered as IF97 numbers them: an output of their own,
 * never a status. */
enum { IF97_REGION_1 = 1, IF97_REGION_2 = 2, IF97_REGION_3 = 3, IF97_REGION_5 = 5 };

/* The vapour-side state at (p, t). IF97_VAPOR: (p, t) lies on the vapour
 * side (region 2, region 3 above the saturation or critical temperature,
 * region 5), and *e is that state. IF97_SATURADO: t is at or below the
 * saturation temperature at p, and *e is the saturated vapour at p.
 * IF97_FUERA: outside IF97's range of validity, or a compressed liquid
 * above the critical pressure (below 373.946 °C there is no vapour side);
 * *e is not written. */
int if97_vapor(double p, double t, struct if97_estado* e);

/* Saturation at t: liquid and vapour. IF97_SATURADO, or IF97_FUERA below
 * 0 °C or above the critical temperature 373.946 °C (nothing written). */
int if97_saturacion(double t, struct if97_estado* liquido, struct if97_estado* vapor);

/* Saturation at p, between the triple point (611.213 Pa) and the critical
 * pressure (22.064 MPa): IF97_SATURADO, or IF97_FUERA outside. */
int if97_saturacion_presion(double p, struct if97_estado* liquido, struct if97_estado* vapor);

/* The single-phase state at (p, t) wherever IF97 defines one:
 * IF97_UNA_FASE, *e that state and *region its region (IF97_REGION_1
 * liquid, _2 vapour, _3 near the critical point, _5 above 800 °C); or
 * IF97_FUERA outside the range of validity, nothing written. On the
 * saturation line itself the region 1 or 2 side is taken as IF97 assigns
 * it. */
int if97_fase_unica(double p, double t, struct if97_estado* e, int* region);

#ifdef __cplusplus
}
#endif

#endif
