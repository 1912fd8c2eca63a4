#include "campos.h"

#include <cstdlib>
#include <cstring>

#include "entrada.h"
#include "leer_entero.h"
#include "leer_real.h"

Campo sin_blancos(Campo c) {
  while (c.n > 0 && es_blanco(static_cast<unsigned char>(c.p[0]))) ++c.p, --c.n;
  while (c.n > 0 && es_blanco(static_cast<unsigned char>(c.p[c.n - 1]))) --c.n;
  return c;
}

bool es_cabecera(const Registro& r) {
  return es_sin_caso(sin_blancos(campo_de(r, 0)), "programa");
}

// The field handed to the programs' own readers as their input.
struct Trozo {
  Campo c;
  std::size_t dado;
};

static std::size_t dar(void* ctx, unsigned char* buf, std::size_t n) {
  Trozo& t = *static_cast<Trozo*>(ctx);
  std::size_t k = t.c.n - t.dado < n ? t.c.n - t.dado : n;
  std::memcpy(buf, t.c.p + t.dado, k);
  t.dado += k;
  return k;
}

// The reader's input holding the field. A field that fits is put in the
// buffer at once with a comma after it, where any number ends, so that the
// reader stops there without asking for more; the comma is not the
// field's, and never given as part of it. A longer one is handed over as
// the reader asks.
static void preparar(Entrada& in, Trozo& t) {
  entrada_iniciar(in, dar, &t, nullptr);
  if (t.c.n < entrada_libre(in)) {
    entrada_cargar(in, t.c.p, t.c.n);
    entrada_cargar(in, ",", 1);
    t.dado = t.c.n + 1;
  }
}

// Whether nothing but white space follows what the reader took: the bytes
// still in its buffer and those it was never handed. A 0x1A, which ends
// the programs' input, is no white space: "60\x1A" + "00" is not 60.
static bool resto_en_blanco(const Entrada& in, const Trozo& t) {
  std::size_t desde = t.dado - entrada_sin_tomar(in);
  for (std::size_t i = desde; i < t.c.n; ++i)
    if (!es_blanco(static_cast<unsigned char>(t.c.p[i]))) return false;
  return true;
}

// A number field is accepted when the programs' reading rule reads a
// number from it and only white space is left: " 6000 " and "6e3" are
// 6000; "6000 Pa", "1,5" and "6e" are no number.
static bool real_entero(Campo c, float& x) {
  Trozo t = {c, 0};
  Entrada in;
  preparar(in, t);
  return leer_real(in, x) == LEIDO && resto_en_blanco(in, t);
}

bool entero_entero(Campo c, short& x) {
  Trozo t = {c, 0};
  Entrada in;
  preparar(in, t);
  return leer_entero(in, x) == LEIDO && resto_en_blanco(in, t);
}

// A number field of the input's dialect. In the semicolon dialect the one
// comma is the decimal mark, made a point for the reading rule; a point
// there is a thousands mark (20.000), and no number is read.
bool numero(Campo c, Separador sep, float& x) {
  if (sep != PUNTO_Y_COMA) return real_entero(c, x);
  if (std::memchr(c.p, '.', c.n)) return false;
  const char* coma = static_cast<const char*>(std::memchr(c.p, ',', c.n));
  if (!coma) return real_entero(c, x);
  if (std::memchr(coma + 1, ',', c.n - static_cast<std::size_t>(coma + 1 - c.p))) return false;
  // The field with its point, in a copy kept for the next such field.
  static char* copia = nullptr;
  static std::size_t cabe = 0;
  if (cabe < c.n) {
    char* q = static_cast<char*>(std::realloc(copia, c.n));
    if (!q) return false;
    copia = q;
    cabe = c.n;
  }
  std::memcpy(copia, c.p, c.n);
  copia[coma - c.p] = '.';
  return real_entero({copia, c.n}, x);
}
