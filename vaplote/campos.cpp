#include "campos.h"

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

// The field handed to the programs' own readers as their input, the byte
// at punto (a decimal comma) handed over as a point; punto is c.n when no
// byte is.
struct Trozo {
  Campo c;
  std::size_t dado;
  std::size_t punto;
};

static std::size_t dar(void* ctx, unsigned char* buf, std::size_t n) {
  Trozo& t = *static_cast<Trozo*>(ctx);
  std::size_t k = t.c.n - t.dado < n ? t.c.n - t.dado : n;
  std::memcpy(buf, t.c.p + t.dado, k);
  if (t.punto >= t.dado && t.punto < t.dado + k) buf[t.punto - t.dado] = '.';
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
    entrada_cargar(in, t.c.p, t.punto);
    if (t.punto < t.c.n) {
      entrada_cargar(in, ".", 1);
      entrada_cargar(in, t.c.p + t.punto + 1, t.c.n - t.punto - 1);
    }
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
static bool real_entero(Campo c, std::size_t punto, float& x) {
  Trozo t = {c, 0, punto};
  Entrada in;
  preparar(in, t);
  return leer_real(in, x) == LEIDO && resto_en_blanco(in, t);
}

bool entero_entero(Campo c, short& x) {
  Trozo t = {c, 0, c.n};
  Entrada in;
  preparar(in, t);
  return leer_entero(in, x) == LEIDO && resto_en_blanco(in, t);
}

// A number field of the input's dialect. In the semicolon dialect the one
// comma is the decimal mark, handed to the reading rule as a point; a
// point there is a thousands mark (20.000), and no number is read.
bool numero(Campo c, Separador sep, float& x) {
  if (sep != PUNTO_Y_COMA) return real_entero(c, c.n, x);
  if (std::memchr(c.p, '.', c.n)) return false;
  const char* coma = static_cast<const char*>(std::memchr(c.p, ',', c.n));
  if (!coma) return real_entero(c, c.n, x);
  std::size_t punto = static_cast<std::size_t>(coma - c.p);
  if (std::memchr(coma + 1, ',', c.n - punto - 1)) return false;
  return real_entero(c, punto, x);
}
