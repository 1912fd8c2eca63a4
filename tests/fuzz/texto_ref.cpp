/*
 * Writes a float as decimal text with exact numbers rounded at each step. ref_texto scales |x| to
 * a mantissa m and a decimal exponent E, adds half a unit of the last place from termino, and lets
 * cifra take the digits off m from the left. quitar_ceros then trims the fraction, in fixed and
 * scientific form alike.
 */
#include "texto_ref.h"

#include "exacto.h"

static Exacto entero(std::uint64_t n) { return exacto_de_entero(n); }

// R(k), the double nearest to 5 x 10^-(k+1): one division rounded once.
static Exacto termino(int k) {
  // ref_texto asks for k from 2 to 12, so d is at most 10^13 and fits.
  std::uint64_t d = 1;
  for (int i = 0; i <= k; ++i) d *= 10;
  return dividir(entero(5), entero(d), DOBLE);
}

// The integer part of m as a digit; m keeps the rest, times ten.
static char cifra(Exacto& m) {
  std::uint64_t d = parte_entera(m);
  m = multiplicar(restar(m, entero(d), EXTENDIDO), entero(10), EXTENDIDO);
  return static_cast<char>('0' + d);
}

static void quitar_ceros(std::string& t, std::size_t punto) {
  while (t.size() > punto + 1 && t.back() == '0') t.pop_back();
  if (t.size() == punto + 1) t.pop_back();
}

std::string ref_texto(float xf) {
  Exacto x = exacto_de_float(xf);
  if (es_cero(x)) return "0";
  std::string t;
  if (x.negativo) {
    t += '-';
    x.negativo = false;
  }
  int e = x.exp + 63;       // 2^e <= x < 2^(e+1)
  int E = e * 2466 / 8192;  // the rule's estimate, restated by the oracle
  Exacto m = x;
  if (E > 0) m = dividir(x, exacto_potencia10(E, EXTENDIDO), EXTENDIDO);
  if (E < 0) m = multiplicar(x, exacto_potencia10(-E, EXTENDIDO), EXTENDIDO);
  if (comparar(m, entero(1)) < 0) {
    m = multiplicar(m, entero(10), EXTENDIDO);
    --E;
  }
  // Chosen before the carry below and kept: 10000000 has e = 23 and E = 6, so it stays fixed
  // though the carry makes E 7.
  bool fija = E >= -4 && E <= 6;
  m = sumar(m, termino(fija ? E + 6 : 6), EXTENDIDO);
  if (comparar(m, entero(10)) >= 0) {
    m = dividir(m, entero(10), EXTENDIDO);
    ++E;
  }
  if (fija) {
    int ceros = 0;
    if (E >= 0) {
      for (int i = 0; i <= E; ++i) t += cifra(m);
    } else {
      t += '0';
      // 0.00771 has E = -3: two zeros, then four digits of m.
      ceros = -E - 1;
    }
    std::size_t punto = t.size();
    t += '.';
    for (int i = 0; i < 6; ++i) t += i < ceros ? '0' : cifra(m);
    quitar_ceros(t, punto);
    return t;
  }
  t += cifra(m);
  std::size_t punto = t.size();
  t += '.';
  for (int i = 0; i < 6; ++i) t += cifra(m);
  quitar_ceros(t, punto);
  t += 'e';
  t += E < 0 ? '-' : '+';
  int a = E < 0 ? -E : E;
  if (a >= 100) t += static_cast<char>('0' + a / 100);
  t += static_cast<char>('0' + a / 10 % 10);
  t += static_cast<char>('0' + a % 10);
  return t;
}
