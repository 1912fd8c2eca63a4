#include "leer_real.h"

#include "extendido.h"
#include "potencia10.h"

// Beyond this the next "v = d + v x 10" would overflow the extended range.
static const ext V_MAX = 1e4930L;
// No exponent past this can change the outcome: it is far outside the
// double range whatever the digits before it.
static const long long EXPONENTE_MAX = 1000000000LL;

struct Mantisa {
  ext v;
  long long n;  // decimal places to scale by: the value is v x 10^n
  bool cifras;
  bool desborde;  // the digits alone left the extended range
};

static void sumar_cifra(Mantisa& m, int c) {
  m.cifras = true;
  if (m.v > V_MAX) {
    m.desborde = true;
    return;
  }
  m.v = (c - '0') + m.v * 10;
}

// The signed exponent after "e"; false when no digit follows the sign.
static bool leer_exponente(Entrada& in, long long& exponente) {
  bool negativo = false;
  int c = entrada_mirar(in);
  if (c == '+' || c == '-') {
    negativo = c == '-';
    entrada_tomar(in);
    c = entrada_mirar(in);
  }
  if (!es_cifra(c)) return false;
  long long a = 0;
  for (; es_cifra(c); c = entrada_mirar(in)) {
    if (a < EXPONENTE_MAX) a = a * 10 + (c - '0');
    entrada_tomar(in);
  }
  exponente = negativo ? -a : a;
  return true;
}

// v x 10^n, with 10^|n| in double precision and the product or quotient in
// extended; a result outside the double range becomes the largest double
// (n > 0) or zero (n < 0).
static ext escalar(ext v, long long n) {
  if (n == 0 || v == 0) return v;
  unsigned long long a = n < 0 ? -n : n;
  if (a > DBL_MAX_10_EXP) return n > 0 ? DBL_MAX : 0;
  ext p = potencia10<double>(static_cast<unsigned>(a));
  if (n > 0) return v > DBL_MAX / p ? DBL_MAX : v * p;
  ext r = v / p;
  return r < DBL_MIN ? 0 : r;
}

// Rounds to single precision, the largest float standing for anything
// beyond it rather than an infinity.
static float a_simple(ext r) {
  return r > FLT_MAX ? FLT_MAX : static_cast<float>(r);
}

Lectura leer_real(Entrada& in, float& x) {
  if (in.estado != LEIDO) return in.estado;
  int c = entrada_saltar_blancos(in);
  if (c == -1) return in.estado = FIN;

  bool negativo = false;
  if (c == '+' || c == '-') {
    negativo = c == '-';
    entrada_tomar(in);
    c = entrada_mirar(in);
  }
  Mantisa m = {0, 0, false, false};
  for (; es_cifra(c); c = entrada_mirar(in)) {
    sumar_cifra(m, c);
    entrada_tomar(in);
  }
  if (c == '.') {
    entrada_tomar(in);
    for (c = entrada_mirar(in); es_cifra(c); c = entrada_mirar(in)) {
      sumar_cifra(m, c);
      --m.n;
      entrada_tomar(in);
    }
  }
  if (!m.cifras) return entrada_fallar(in);
  if (c == 'e' || c == 'E') {
    entrada_tomar(in);
    long long exponente;
    if (!leer_exponente(in, exponente)) return entrada_fallar(in);
    m.n += exponente;
  }

  float r = m.desborde ? FLT_MAX : a_simple(escalar(m.v, m.n));
  x = negativo ? -r : r;
  return LEIDO;
}
