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

// The field holds sign, digits and marks only, the marks in groups of
// three digits (the last mark, with both kinds, the decimal one):
// "1.234,5", "1,234,567", "20.000".
static bool con_millares(Campo c) {
  c = sin_blancos(c);
  std::size_t i = c.n > 0 && (c.p[0] == '-' || c.p[0] == '+') ? 1 : 0;
  char primera = 0, decimal = 0;
  std::size_t grupo = 0, grupos = 0;
  bool ambas = std::memchr(c.p, '.', c.n) && std::memchr(c.p, ',', c.n);
  const char* ultima = nullptr;
  for (std::size_t k = c.n; k-- > 0;)
    if (c.p[k] == '.' || c.p[k] == ',') {
      ultima = c.p + k;
      break;
    }
  for (; i < c.n; ++i) {
    char b = c.p[i];
    if (b >= '0' && b <= '9') {
      ++grupo;
      continue;
    }
    if (b != '.' && b != ',') return false;
    if (ambas && c.p + i == ultima) {
      decimal = b;
      if ((grupos > 0 && grupo != 3) || (grupos == 0 && (grupo < 1 || grupo > 3))) return false;
      grupo = 0;
      ++grupos;
      continue;
    }
    if (decimal) return false;
    if (primera && b != primera) return false;
    primera = b;
    if ((grupos == 0 && (grupo < 1 || grupo > 3)) || (grupos > 0 && grupo != 3)) return false;
    grupo = 0;
    ++grupos;
  }
  return grupos > 0 && (decimal ? grupo > 0 : grupo == 3);
}

std::size_t sin_millares(Campo c, char decimal, char* t, std::size_t n) {
  c = sin_blancos(c);
  bool ambas = std::memchr(c.p, '.', c.n) && std::memchr(c.p, ',', c.n);
  std::size_t ultima = c.n;
  for (std::size_t k = c.n; k-- > 0;)
    if (c.p[k] == '.' || c.p[k] == ',') {
      ultima = k;
      break;
    }
  std::size_t k = 0;
  for (std::size_t i = 0; i < c.n && k < n; ++i) {
    if (c.p[i] != '.' && c.p[i] != ',') t[k++] = c.p[i];
    else if (ambas && i == ultima) t[k++] = decimal ? decimal : c.p[i];
  }
  return k;
}

// One mark, a comma, after one to three digits (not a 0 first) and
// before three: a thousand, or a decimal comma.
static bool ambiguo(Campo c) {
  c = sin_blancos(c);
  std::size_t i = c.n > 0 && (c.p[0] == '-' || c.p[0] == '+') ? 1 : 0;
  std::size_t coma = i;
  while (coma < c.n && c.p[coma] >= '0' && c.p[coma] <= '9') ++coma;
  if (coma - i < 1 || coma - i > 3 || c.p[i] == '0' || coma + 4 != c.n || c.p[coma] != ',')
    return false;
  for (std::size_t k = coma + 1; k < c.n; ++k)
    if (c.p[k] < '0' || c.p[k] > '9') return false;
  return true;
}

// A number field with the input's decimal mark. A comma as the mark is
// handed to the reading rule as a point; a mark that is not the file's,
// or more than one, makes no number. The first field that reads with one
// decides the file's mark.
Numero numero(Campo c, Origen& o, float& x) {
  if (o.decimal == '.' && real_entero(c, c.n, x)) return LEIDO_BIEN;
  std::size_t puntos = 0, comas = 0, en = 0;
  for (std::size_t i = 0; i < c.n; ++i) {
    if (c.p[i] == '.') ++puntos, en = i;
    if (c.p[i] == ',') ++comas, en = i;
  }
  if (puntos + comas == 0) return real_entero(c, c.n, x) ? LEIDO_BIEN : NO_NUMERICO;
  char marca = puntos ? '.' : ',';
  if (puntos + comas > 1 || (o.decimal && o.decimal != marca))
    return con_millares(c) ? MILLARES : NO_NUMERICO;
  if (o.decimal == 0 && marca == ',' && ambiguo(c)) return AMBIGUO;
  if (!real_entero(c, marca == ',' ? en : c.n, x)) return NO_NUMERICO;
  o.decimal = marca;
  return LEIDO_BIEN;
}
