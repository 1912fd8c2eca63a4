// The programs' reading rule on a whole text: a number field as vaplote
// reads one (blanks around it allowed, nothing else), with a point or a
// comma for the decimal mark, and a property by key or menu number.
#include <cstring>

#include "entrada.h"
#include "interno.h"
#include "leer_entero.h"
#include "leer_real.h"
#include "liqvap.h"
#include "vaptab.h"

namespace {

// The text handed to the programs' own readers as their input, the byte
// at punto (a decimal comma) handed over as a point; punto is n when no
// byte is.
struct Trozo {
  const char* p;
  std::size_t n;
  std::size_t dado;
  std::size_t punto;
};

std::size_t dar(void* ctx, unsigned char* buf, std::size_t n) {
  Trozo& t = *static_cast<Trozo*>(ctx);
  std::size_t k = t.n - t.dado < n ? t.n - t.dado : n;
  std::memcpy(buf, t.p + t.dado, k);
  if (t.punto >= t.dado && t.punto < t.dado + k) buf[t.punto - t.dado] = '.';
  t.dado += k;
  return k;
}

// A text that fits is put in the buffer at once with a comma after it,
// where any number ends, so that the reader stops there without asking
// for more; the comma is not the text's. A longer one is handed over as
// the reader asks.
void preparar(Entrada& in, Trozo& t) {
  entrada_iniciar(in, dar, &t, nullptr);
  if (t.n < entrada_libre(in)) {
    entrada_cargar(in, t.p, t.punto);
    if (t.punto < t.n) {
      entrada_cargar(in, ".", 1);
      entrada_cargar(in, t.p + t.punto + 1, t.n - t.punto - 1);
    }
    entrada_cargar(in, ",", 1);
    t.dado = t.n + 1;
  }
}

// Whether nothing but white space follows what the reader took. A 0x1A,
// which ends the programs' input, is no white space.
bool resto_en_blanco(const Entrada& in, const Trozo& t) {
  std::size_t desde = t.dado - entrada_sin_tomar(in);
  for (std::size_t i = desde; i < t.n; ++i)
    if (!es_blanco(static_cast<unsigned char>(t.p[i]))) return false;
  return true;
}

bool real_entero(const char* p, std::size_t n, std::size_t punto, float& x) {
  Trozo t = {p, n, 0, punto};
  Entrada in;
  preparar(in, t);
  return leer_real(in, x) == LEIDO && resto_en_blanco(in, t);
}

bool entero_entero(const char* p, std::size_t n, short& x) {
  Trozo t = {p, n, 0, n};
  Entrada in;
  preparar(in, t);
  return leer_entero(in, x) == LEIDO && resto_en_blanco(in, t);
}

// With a decimal comma the one comma is the mark, handed to the rule as a
// point; a point there is a thousands mark (20.000), and no number.
bool numero(const char* p, std::size_t n, bool coma, float& x) {
  if (!coma) return real_entero(p, n, n, x);
  if (std::memchr(p, '.', n)) return false;
  const char* c = static_cast<const char*>(std::memchr(p, ',', n));
  if (!c) return real_entero(p, n, n, x);
  std::size_t punto = static_cast<std::size_t>(c - p);
  if (std::memchr(c + 1, ',', n - punto - 1)) return false;
  return real_entero(p, n, punto, x);
}

template <int N>
int menu(const char* p, std::size_t n, const Propiedad (&catalogo)[N]) {
  const char* s = p;
  std::size_t m = n;
  while (m > 0 && es_blanco(static_cast<unsigned char>(s[0]))) ++s, --m;
  while (m > 0 && es_blanco(static_cast<unsigned char>(s[m - 1]))) --m;
  for (const Propiedad& c : catalogo)
    if (c.columna >= 0 && c.menu > 0 && std::strlen(c.clave) == m &&
        std::memcmp(c.clave, s, m) == 0)
      return c.menu;
  short sel = 0;
  if (m > 0 && entero_entero(p, n, sel))
    for (const Propiedad& c : catalogo)
      if (c.columna >= 0 && c.menu > 0 && sel == c.menu) return c.menu;
  return 0;
}

}  // namespace

extern "C" {

int vapor_leer(const char* texto, size_t largo, int decimal, float* x) {
  if (!texto || !x) return VAPOR_NULO;
  if (decimal != '.' && decimal != ',') return VAPOR_NO_NUMERO;
  float v = 0;
  Guardia g;
  bool leido = numero(texto, largo, decimal == ',', v);
  // The rule saturates at the largest float; no text can make it fault.
  (void)g.fallo();
  if (!leido) return VAPOR_NO_NUMERO;
  *x = v;
  return VAPOR_ESTADO;
}

int vapor_buscada(int programa, const char* texto, size_t largo) {
  if (!texto) return 0;
  if (programa == VAPOR_VAPTAB) return menu(texto, largo, vaptab::CATALOGO);
  if (programa == VAPOR_LIQVAP) return menu(texto, largo, liqvap::CATALOGO);
  return 0;
}

}  // extern "C"

bool sin_guardia::leer(const char* p, std::size_t n, bool coma, float& x) {
  return numero(p, n, coma, x);
}
