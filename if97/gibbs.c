/* Regions 1, 2 and 5: the dimensionless Gibbs free energy gamma(pi, tau)
 * and the properties from pi * dgamma/dpi and tau * dgamma/dtau. */
#include <math.h>

#include "regiones.h"
#include "terminos.h"

// clang-format off
static const struct if97_termino region1[] = {
    {0, -2, 0.14632971213167},     {0, -1, -0.84548187169114},
    {0, 0, -0.37563603672040e1},   {0, 1, 0.33855169168385e1},
    {0, 2, -0.95791963387872},     {0, 3, 0.15772038513228},
    {0, 4, -0.16616417199501e-1},  {0, 5, 0.81214629983568e-3},
    {1, -9, 0.28319080123804e-3},  {1, -7, -0.60706301565874e-3},
    {1, -1, -0.18990068218419e-1}, {1, 0, -0.32529748770505e-1},
    {1, 1, -0.21841717175414e-1},  {1, 3, -0.52838357969930e-4},
    {2, -3, -0.47184321073267e-3}, {2, 0, -0.30001780793026e-3},
    {2, 1, 0.47661393906987e-4},   {2, 3, -0.44141845330846e-5},
    {2, 17, -0.72694996297594e-15}, {3, -4, -0.31679644845054e-4},
    {3, 0, -0.28270797985312e-5},  {3, 6, -0.85205128120103e-9},
    {4, -5, -0.22425281908000e-5}, {4, -2, -0.65171222895601e-6},
    {4, 10, -0.14341729937924e-12}, {5, -8, -0.40516996860117e-6},
    {8, -11, -0.12734301741641e-8}, {8, -6, -0.17424871230634e-9},
    {21, -29, -0.68762131295531e-18}, {23, -31, 0.14478307828521e-19},
    {29, -38, 0.26335781662795e-22}, {30, -39, -0.11947622640071e-22},
    {31, -40, 0.18228094581404e-23}, {32, -41, -0.93537087292458e-25},
};
// clang-format on

/* The ideal-gas part of region 2: n * tau^j (i unused). */
// clang-format off
static const struct if97_termino ideal2[] = {
    {0, 0, -0.96927686500217e1},   {0, 1, 0.10086655968018e2},
    {0, -5, -0.56087911283020e-2}, {0, -4, 0.71452738081455e-1},
    {0, -3, -0.40710498223928},    {0, -2, 0.14240819171444e1},
    {0, -1, -0.43839511319450e1},  {0, 2, -0.28408632460772},
    {0, 3, 0.21268463753307e-1},
};
// clang-format on

/* The residual part of region 2: n * pi^i * (tau - 0.5)^j. */
// clang-format off
static const struct if97_termino residuo2[] = {
    {1, 0, -0.17731742473213e-2},   {1, 1, -0.17834862292358e-1},
    {1, 2, -0.45996013696365e-1},   {1, 3, -0.57581259083432e-1},
    {1, 6, -0.50325278727930e-1},   {2, 1, -0.33032641670203e-4},
    {2, 2, -0.18948987516315e-3},   {2, 4, -0.39392777243355e-2},
    {2, 7, -0.43797295650573e-1},   {2, 36, -0.26674547914087e-4},
    {3, 0, 0.20481737692309e-7},    {3, 1, 0.43870667284435e-6},
    {3, 3, -0.32277677238570e-4},   {3, 6, -0.15033924542148e-2},
    {3, 35, -0.40668253562649e-1},  {4, 1, -0.78847309559367e-9},
    {4, 2, 0.12790717852285e-7},    {4, 3, 0.48225372718507e-6},
    {5, 7, 0.22922076337661e-5},    {6, 3, -0.16714766451061e-10},
    {6, 16, -0.21171472321355e-2},  {6, 35, -0.23895741934104e2},
    {7, 0, -0.59059564324270e-17},  {7, 11, -0.12621808899101e-5},
    {7, 25, -0.38946842435739e-1},  {8, 8, 0.11256211360459e-10},
    {8, 36, -0.82311340897998e1},   {9, 13, 0.19809712802088e-7},
    {10, 4, 0.10406965210174e-18},  {10, 10, -0.10234747095929e-12},
    {10, 14, -0.10018179379511e-8}, {16, 29, -0.80882908646985e-10},
    {16, 50, 0.10693031879409},     {18, 57, -0.33662250574171},
    {20, 20, 0.89185845355421e-24}, {20, 35, 0.30629316876232e-12},
    {20, 48, -0.42002467698208e-5}, {21, 21, -0.59056029685639e-25},
    {22, 53, 0.37826947613457e-5},  {23, 39, -0.12768608934681e-14},
    {24, 26, 0.73087610595061e-28}, {24, 40, 0.55414715350778e-16},
    {24, 58, -0.94369707241210e-6},
};
// clang-format on

/* Region 5, above 1073.15 K: ideal part n * tau^j, residual n * pi^i * tau^j. */
static const struct if97_termino ideal5[] = {
    {0, 0, -0.13179983674201e2}, {0, 1, 0.68540841634434e1},   {0, -3, -0.24805148933466e-1},
    {0, -2, 0.36901534980333},   {0, -1, -0.31161318213925e1}, {0, 2, -0.32961626538917},
};

// The smallest pressure exponent i here is 1, so the residual part fades to zero as p does and
// leaves ideal5 with the logarithm that gas adds. The tau exponents belong to the plain tau, so
// this table goes with a displacement of 0.
static const struct if97_termino residuo5[] = {
    {1, 1, 0.15736404855259e-2}, {1, 2, 0.90153761673944e-3},  {1, 3, -0.50270077677648e-2},
    {2, 3, 0.22440037409485e-5}, {2, 9, -0.41163275453471e-5}, {3, 7, 0.37919454822955e-7},
};

/* The properties from gamma, pi * dgamma/dpi and tau * dgamma/dtau. */
static struct if97_propiedades propiedades(double t, double p, double g, double pg,
                                           double tg) {
  // The initialiser goes by position, so it relies on the struct declaring t before p, the reverse
  // of if97_estado. The zeros are placeholders.
  struct if97_propiedades e = {t, p, 0, 0, 0, 0};
  // R * t is in kJ/kg and p * 1000 turns MPa into kPa, so v comes out in m³/kg; a_estado later
  // scales it to cm³/g. The division needs a nonzero p.
  e.v = IF97_R * t * pg / (p * 1000);
  // This is h minus p * v: R * t * pg is the p * v that the line above divides by the pressure, so
  // u, h and v stay consistent.
  e.u = IF97_R * t * (tg - pg);
  e.h = IF97_R * t * tg;
  e.s = IF97_R * (tg - g);
  return e;
}

// Takes kelvin and MPa, temperature first, while the public functions take pressure first; both
// are doubles, so a swap compiles unnoticed.
struct if97_propiedades if97_region1(double t, double p) {
  // Both bases stay positive over the range region() admits, which the negative powers and the
  // divisions below need: at 100 MPa pi is about 6.05 and a about 1.05; at 623.15 K tau is about
  // 2.224 and b about 1.002.
  double pi = p / 16.53, tau = 1386 / t, a = 7.1 - pi, b = tau - 1.222;
  struct if97_suma s = if97_sumar(region1, IF97_N(region1), a, b);
  /* a = 7.1 - pi, so pi * dgamma/dpi = -pi / a * (a * dgamma/da). */
  return propiedades(t, p, s.g, -pi / a * s.ga, tau / b * s.gb);
}

/* The gas regions: ideal part ln(pi) + sum n * tau^j, and a residual part
 * in pi and tau - desplazamiento. */
static struct if97_propiedades gas(const struct if97_termino* ideal, size_t n_ideal,
                                   const struct if97_termino* residuo, size_t n_residuo,
                                   double desplazamiento, double t, double p, double tau) {
  // In region 2 this gets small but stays positive: at 1073.15 K tau is about 0.5032 and b about
  // 0.0032. It would reach zero at 1080 K, where tau / b below breaks down.
  double b = tau - desplazamiento;
  // With every i zero, the first base has no effect and 1 merely fills the place. The second base
  // is tau itself, so o.gb needs no rescaling, unlike r.gb.
  struct if97_suma o = if97_sumar(ideal, n_ideal, 1, tau);
  // The pressure is passed as pi unchanged, because the reducing pressure of both gas regions is 1
  // MPa.
  struct if97_suma r = if97_sumar(residuo, n_residuo, p, b);
  // The leading 1 is pi times the derivative of ln(pi). The logarithm requires p above zero, which
  // region() checks for a given pressure.
  return propiedades(t, p, log(p) + o.g + r.g, 1 + r.ga, o.gb + tau / b * r.gb);
}

struct if97_propiedades if97_region2(double t, double p) {
  return gas(ideal2, IF97_N(ideal2), residuo2, IF97_N(residuo2), 0.5, t, p, 540 / t);
}

struct if97_propiedades if97_region5(double t, double p) {
  // With displacement 0, b equals tau and the factor tau / b in gas is 1. Between 1073.15 K and
  // 2273.15 K tau runs from about 0.932 down to 0.440.
  return gas(ideal5, IF97_N(ideal5), residuo5, IF97_N(residuo5), 0, t, p, 1000 / t);
}
