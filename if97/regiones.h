/* The IF97 regions in the formulation's own units: T in K, p in MPa, v in
 * m³/kg, u and h in kJ/kg, s in kJ/(kg K). if97.c chooses among them and
 * converts to the programs' units. */
#ifndef IF97_REGIONES_H
#define IF97_REGIONES_H

#define IF97_R 0.461526  /* specific gas constant, kJ/(kg K) */
#define IF97_TC 647.096  /* critical temperature, K */
#define IF97_PC 22.064   /* critical pressure, MPa */
#define IF97_RHOC 322.0  /* critical density, kg/m³ */
#define IF97_T13 623.15  /* regions 1 and 3 meet here, K */
#define IF97_T25 1073.15 /* regions 2 and 5 meet here, K */

struct if97_propiedades {
  double t, p, v, u, h, s;
};

/* Gibbs free energy in (p, T). */
struct if97_propiedades if97_region1(double t, double p);
struct if97_propiedades if97_region2(double t, double p);
struct if97_propiedades if97_region5(double t, double p);

/* Helmholtz free energy in (rho, T), rho in kg/m³. */
struct if97_propiedades if97_region3(double rho, double t);

/* The density in region 3 at (p, T) on one branch of the isotherm. */
enum if97_rama { IF97_RAMA_VAPOR, IF97_RAMA_LIQUIDO, IF97_RAMA_UNICA };
double if97_densidad3(double p, double t, enum if97_rama rama);

/* The saturation line (region 4) and the boundary of regions 2 and 3. */
double if97_presion_sat(double t);
double if97_temperatura_sat(double p);
double if97_presion_b23(double t);
double if97_temperatura_b23(double p);

#endif
