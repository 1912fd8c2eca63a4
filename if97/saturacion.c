/* The saturation line and the boundary between regions 2 and 3: closed
 * forms in T and in p, each the exact inverse of the other. */
#include <math.h>

#include "regiones.h"

/* The saturation equation's n1 to n10: a quadratic in beta = p^(1/4) and
 * theta = T + n9 / (T - n10), solved for either. */
static const double n[] = {
    0.11670521452767e4,  -0.72421316703206e6, -0.17073846940092e2, 0.12020824702470e5,
    -0.32325550322333e7, 0.14915108613530e2,  -0.48232657361591e4, 0.40511340542057e6,
    -0.23855557567849,   0.65017534844798e3,
};

double if97_presion_sat(double t) {
  double th = t + n[8] / (t - n[9]);
  double a = th * th + n[0] * th + n[1];
  double b = n[2] * th * th + n[3] * th + n[4];
  double c = n[5] * th * th + n[6] * th + n[7];
  double x = 2 * c / (-b + sqrt(b * b - 4 * a * c));
  return x * x * x * x;
}

double if97_temperatura_sat(double p) {
  double be = sqrt(sqrt(p));
  double e = be * be + n[2] * be + n[5];
  double f = n[0] * be * be + n[3] * be + n[6];
  double g = n[1] * be * be + n[4] * be + n[7];
  double d = 2 * g / (-f - sqrt(f * f - 4 * e * g));
  double m = n[9] + d;
  return (m - sqrt(m * m - 4 * (n[8] + n[9] * d))) / 2;
}

/* The boundary of regions 2 and 3: a quadratic p(T) from 623.15 K and
 * 16.529 MPa up to 863.15 K and 100 MPa. */
static const double b23[] = {
    0.34805185628969e3, -0.11671859879975e1, 0.10192970039326e-2,
    0.57254459862746e3, 0.13918839778870e2,
};

double if97_presion_b23(double t) { return b23[0] + b23[1] * t + b23[2] * t * t; }

double if97_temperatura_b23(double p) { return b23[3] + sqrt((p - b23[4]) / b23[2]); }
