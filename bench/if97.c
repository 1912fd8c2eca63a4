/* A peer for the speed comparison: the states that vaptab and liqvap look
 * up, computed instead from the IAPWS-IF97 equations (region 1 for the
 * liquid, region 2 for the vapour, region 4 for the saturation line) in
 * double precision and printed with printf.
 *
 *     if97 vaptab   reads "p sel value answer" (p in Pa, sel 1: T in C)
 *     if97 liqvap   reads "sel value answer"   (sel 1: T in C, 2: P in Pa)
 *
 * Only the selections that the equations answer without iteration are
 * taken; any other, or a state outside the regions used here, ends the
 * program with status 1 and a message, so that a comparison never times
 * states it did not compute. */
#include <math.h>
#include <stdio.h>
#include <string.h>

/* n * a^i * b^j: one term of a dimensionless Gibbs free energy. */
struct termino {
  int i, j;
  double n;
};

static const struct termino region1[] = {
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

/* Ideal-gas part of region 2: n * tau^j (i unused). */
static const struct termino ideal2[] = {
    {0, 0, -0.96927686500217e1}, {0, 1, 0.10086655968018e2},
    {0, -5, -0.56087911283020e-2}, {0, -4, 0.71452738081455e-1},
    {0, -3, -0.40710498223928},  {0, -2, 0.14240819171444e1},
    {0, -1, -0.43839511319450e1}, {0, 2, -0.28408632460772},
    {0, 3, 0.21268463753307e-1},
};

static const struct termino residuo2[] = {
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

/* Saturation line, n1 to n10. */
static const double sat[] = {
    0.11670521452767e4,  -0.72421316703206e6, -0.17073846940092e2,
    0.12020824702470e5,  -0.32325550322333e7, 0.14915108613530e2,
    -0.48232657361591e4, 0.40511340542057e6,  -0.23855557567849,
    0.65017534844798e3,
};

/* Boundary between regions 2 and 3, n1 to n5. */
static const double b23[] = {
    0.34805185628969e3, -0.11671859879975e1, 0.10192970039326e-2,
    0.57254459862746e3, 0.13918839778870e2,
};

#define R 0.461526 /* kJ/(kg K) */
#define N(t) (sizeof(t) / sizeof((t)[0]))

/* x^n for an integer n of either sign, by square-and-multiply. */
static double potencia(double x, int n) {
  double r = 1, base = n < 0 ? 1 / x : x;
  for (unsigned k = n < 0 ? -n : n; k; k >>= 1) {
    if (k & 1) r *= base;
    base *= base;
  }
  return r;
}

/* Sum of the terms and of the terms weighted by i and by j: gamma, and a
 * times its derivative in a, and b times its derivative in b. */
struct suma {
  double g, ga, gb;
};

static struct suma sumar(const struct termino* t, size_t n, double a,
                         double b) {
  struct suma s = {0, 0, 0};
  for (size_t k = 0; k < n; ++k) {
    double x = t[k].n * potencia(a, t[k].i) * potencia(b, t[k].j);
    s.g += x;
    s.ga += t[k].i * x;
    s.gb += t[k].j * x;
  }
  return s;
}

/* A state: T in K, p in MPa, v in m3/kg, u and h in kJ/kg, s in kJ/(kg K). */
struct estado {
  double t, p, v, u, h, s;
};

/* The properties from gamma, pi * dgamma/dpi and tau * dgamma/dtau. */
static struct estado propiedades(double t, double p, double g, double pg,
                                 double tg) {
  struct estado e = {t, p, 0, 0, 0, 0};
  e.v = R * t * pg / (p * 1000);
  e.u = R * t * (tg - pg);
  e.h = R * t * tg;
  e.s = R * (tg - g);
  return e;
}

static struct estado liquido(double t, double p) {
  double pi = p / 16.53, tau = 1386 / t, a = 7.1 - pi, b = tau - 1.222;
  struct suma s = sumar(region1, N(region1), a, b);
  /* a = 7.1 - pi, so pi * dgamma/dpi = -pi / a * (a * dgamma/da). */
  return propiedades(t, p, s.g, -pi / a * s.ga, tau / b * s.gb);
}

static struct estado vapor(double t, double p) {
  double pi = p, tau = 540 / t, b = tau - 0.5;
  struct suma o = sumar(ideal2, N(ideal2), 1, tau);
  struct suma r = sumar(residuo2, N(residuo2), pi, b);
  return propiedades(t, p, log(pi) + o.g + r.g, 1 + r.ga,
                     o.gb + tau / b * r.gb);
}

/* Saturation pressure in MPa at t in K. */
static double presion_sat(double t) {
  double th = t + sat[8] / (t - sat[9]);
  double a = th * th + sat[0] * th + sat[1];
  double b = sat[2] * th * th + sat[3] * th + sat[4];
  double c = sat[5] * th * th + sat[6] * th + sat[7];
  double x = 2 * c / (-b + sqrt(b * b - 4 * a * c));
  return x * x * x * x;
}

/* Saturation temperature in K at p in MPa. */
static double temperatura_sat(double p) {
  double be = sqrt(sqrt(p));
  double e = be * be + sat[2] * be + sat[5];
  double f = sat[0] * be * be + sat[3] * be + sat[6];
  double g = sat[1] * be * be + sat[4] * be + sat[7];
  double d = 2 * g / (-f - sqrt(f * f - 4 * e * g));
  double n = sat[9] + d;
  return (n - sqrt(n * n - 4 * (sat[8] + sat[9] * d))) / 2;
}

/* Whether (t, p) lies in region 2: above the saturation line up to 623.15 K,
 * above the boundary with region 3 beyond it, and below 1073.15 K. */
static int en_region2(double t, double p) {
  if (t > 1073.15 || p > 100) return 0;
  if (t <= 623.15) return p <= presion_sat(t);
  return p <= b23[0] + b23[1] * t + b23[2] * t * t;
}

static int fuera(const char* que, double x) {
  fprintf(stderr, "if97: %s %g outside the regions computed here\n", que, x);
  return 1;
}

static int vaptab(void) {
  double p, x;
  int sel;
  char resp = 's';
  while ((resp == 's' || resp == 'S') &&
         scanf("%lf %d %lf %c", &p, &sel, &x, &resp) == 4) {
    if (sel != 1) return fuera("selection", sel);
    struct estado e = vapor(x + 273.15, p / 1e6);
    if (!en_region2(e.t, e.p)) return fuera("temperature", x);
    printf("\n\t T= %.6g_[\xF8" "C]\n\n\t P= %.6g_[Pa]\n\n\t v= %.6g_[cm^3/g]"
           "\n\n\t u= %.6g_[kJ/kg]\n\n\t h= %.6g_[kJ/kg]"
           "\n\n\t s= %.6g_[kJ/(kg.K)]\n",
           x, p, e.v * 1000, e.u, e.h, e.s);
  }
  return 0;
}

static int liqvap(void) {
  double x, t, p;
  int sel;
  char resp = 's';
  while ((resp == 's' || resp == 'S') &&
         scanf("%d %lf %c", &sel, &x, &resp) == 3) {
    if (sel == 1) {
      t = x + 273.15;
      p = presion_sat(t);
    } else if (sel == 2) {
      p = x / 1e6;
      t = temperatura_sat(p);
    } else {
      return fuera("selection", sel);
    }
    if (t < 273.15 || t > 623.15) return fuera("saturation temperature", t);
    struct estado f = liquido(t, p), g = vapor(t, p);
    printf("\n\t T=   %.6g_[\xF8" "C]\n\n\t P=   %.6g_[Pa]"
           "\n\n\t vf=  %.6g_[cm^3/g]\n\n\t vg=  %.6g_[cm^3/g]"
           "\n\n\t uf=  %.6g_[kJ/kg]\n\n\t ug=  %.6g_[kJ/kg]"
           "\n\n\t hf=  %.6g_[kJ/kg]\n\n\t hfg= %.6g_[kJ/kg]"
           "\n\n\t hg=  %.6g_[kJ/kg]\n\n\t sf=  %.6g_[kJ/(kg.K)]"
           "\n\n\t sg=  %.6g_[kJ/(kg.K)]\n",
           t - 273.15, p * 1e6, f.v * 1000, g.v * 1000, f.u, g.u, f.h,
           g.h - f.h, g.h, f.s, g.s);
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
