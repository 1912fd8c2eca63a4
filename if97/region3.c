/* Region 3, around the critical point: the dimensionless Helmholtz free
 * energy phi(delta, tau) = n1 ln(delta) + sum n * delta^i * tau^j, with
 * delta = rho / 322 kg/m³ and tau = 647.096 K / T, and the density at a
 * given (p, T) found on it by Newton's method.
 *
 * Newton on the region's own pressure, not the supplementary backward
 * equations v(p, T): those are 26 subregions of fitted terms, which would be
 * most of what the web page downloads for this library, and they agree with
 * this equation only to 1e-4 to 1e-3 in v, so that the states would still
 * need Newton's steps to be IF97's. The shape of the isotherms gives Newton
 * a safe start instead (if97_densidad3). */
#include <math.h>

#include "regiones.h"
#include "terminos.h"

#define N1 0.10658070028513e1

// clang-format off
static const struct if97_termino region3[] = {
    {0, 0, -0.15732845290239e2},  {0, 1, 0.20944396974307e2},
    {0, 2, -0.76867707878716e1},  {0, 7, 0.26185947787954e1},
    {0, 10, -0.28080781148620e1}, {0, 12, 0.12053369696517e1},
    {0, 23, -0.84566812812502e-2}, {1, 2, -0.12654315477714e1},
    {1, 6, -0.11524407806681e1},  {1, 15, 0.88521043984318},
    {1, 17, -0.64207765181607},   {2, 0, 0.38493460186671},
    {2, 2, -0.85214708824206},    {2, 6, 0.48972281541877e1},
    {2, 7, -0.30502617256965e1},  {2, 22, 0.39420536879154e-1},
    {2, 26, 0.12558408424308},    {3, 0, -0.27999329698710},
    {3, 2, 0.13899799569460e1},   {3, 4, -0.20189915023570e1},
    {3, 16, -0.82147637173963e-2}, {3, 26, -0.47596035734923},
    {4, 0, 0.43984074473500e-1},  {4, 2, -0.44476435428739},
    {4, 4, 0.90572070719733},     {4, 26, 0.70522450087967},
    {5, 1, 0.10770512626332},     {5, 3, -0.32913623258954},
    {5, 26, -0.50871062041158},   {6, 0, -0.22175400873096e-1},
    {6, 2, 0.94260751665092e-1},  {6, 26, 0.16436278447961},
    {7, 2, -0.13503372241348e-1}, {8, 26, -0.14834345352472e-1},
    {9, 2, 0.57922953628084e-3},  {9, 26, 0.32308904703711e-2},
    {10, 0, 0.80964802996215e-4}, {10, 1, -0.16557679795037e-3},
    {11, 26, -0.44923899061815e-4},
};
// clang-format on

static struct if97_suma helmholtz(double rho, double t) {
  double delta = rho / IF97_RHOC;
  struct if97_suma s = if97_sumar(region3, IF97_N(region3), delta, IF97_TC / t);
  s.g += N1 * log(delta);
  s.ga += N1;
  s.gaa -= N1;
  return s;
}

struct if97_propiedades if97_region3(double rho, double t) {
  struct if97_suma s = helmholtz(rho, t);
  struct if97_propiedades e;
  e.t = t;
  e.p = rho * IF97_R * t * s.ga / 1000;
  e.v = 1 / rho;
  e.u = IF97_R * t * s.gb;
  e.h = IF97_R * t * (s.gb + s.ga);
  e.s = IF97_R * (s.gb - s.g);
  return e;
}

/* The densities where a region-3 isotherm is searched, kg/m³. Every
 * isotherm of the region (623.15 K to 863.15 K) rises and bends upwards
 * (convex) from its liquid spinodal, or from its inflection above the
 * critical temperature, up to past 800 kg/m³, where the pressure is above
 * 100 MPa; the densest state of the region, 623.15 K and 100 MPa, is
 * 762 kg/m³. */
#define DENSO 800.0

/* Newton's method on p(rho, T) = p, started from the end of the branch's
 * interval where the isotherm bends away from the root: the vapour branch
 * is concave from the ideal gas to its spinodal, so Newton from below climbs
 * to the root without passing it; the liquid branch is convex from 800
 * kg/m³ down to its spinodal, so Newton from above descends to it. Neither
 * can jump to the other branch. Above the critical temperature the one root
 * is searched from below, over both bends, inside a bracket that keeps the
 * sign of p(rho) - p on each side; a step that would leave the bracket, or
 * a slope that is not positive, halves the bracket instead.
 *
 * From these starts a state takes 7 to 20 steps, a saturated pair up to 40
 * at 373 C. Near the critical point dp/drho vanishes at the root and Newton
 * slows to a linear rate (2/3 per step at the critical point itself), so
 * that 373.9459 C takes some 80; the density is then as uncertain as the
 * pressure's rounding allows: a relative error near 1e-16 in p moves rho by
 * (1e-16)^(1/3), about 5e-6 of it, and h and s by less. Within about 1e-5 K
 * of the critical temperature the saturation pressure lies above the top of
 * the isotherm's vapour branch (the saturation equation and this one agree
 * there to about 1e-9 MPa), so that the saturated vapour has no root: its
 * search ends at the end of its interval, the critical density, some
 * 0.05 kg/m³ from the branch's top. */
double if97_densidad3(double p, double t, enum if97_rama rama) {
  /* Half the ideal-gas density: p(rho) is below p there on every isotherm
   * of the region, and the isotherm is concave from there upwards. */
  double gas = p * 1000 / (2 * IF97_R * t);
  double bajo = rama == IF97_RAMA_LIQUIDO ? IF97_RHOC : gas;
  double alto = rama == IF97_RAMA_VAPOR ? IF97_RHOC : DENSO;
  double x = rama == IF97_RAMA_LIQUIDO ? alto : bajo;
  for (int k = 0; k < 200; ++k) {
    struct if97_suma s = helmholtz(x, t);
    double f = x * IF97_R * t * s.ga / 1000 - p;
    double pendiente = IF97_R * t * (2 * s.ga + s.gaa) / 1000;
    if (f == 0) return x;
    if (f < 0) bajo = x;
    else alto = x;
    double y = (bajo + alto) / 2;
    if (pendiente > 0) {
      double newton = x - f / pendiente;
      if (newton > bajo && newton < alto) y = newton;
    }
    if (fabs(y - x) <= 1e-14 * x) return y;
    x = y;
  }
  return x;
}
