#include "campos.h"

#include <cstring>

#include "entrada.h"
#include "vapor.h"

Campo sin_blancos(Campo c) {
  while (c.n > 0 && es_blanco(static_cast<unsigned char>(c.p[0]))) ++c.p, --c.n;
  while (c.n > 0 && es_blanco(static_cast<unsigned char>(c.p[c.n - 1]))) --c.n;
  return c;
}

bool es_cabecera(const Registro& r) {
  return es_sin_caso(sin_blancos(campo_de(r, 0)), "programa");
}

// A number field read whole by the reading rule with the mark given.
static bool real_entero(Campo c, char marca, float& x) {
  return vapor_leer(c.p, c.n, marca, &x) == VAPOR_ESTADO;
}

int buscada(Campo c, bool vaptab) {
  return vapor_buscada(vaptab ? VAPOR_VAPTAB : VAPOR_LIQVAP, c.p, c.n);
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
      if ((grupos > 0 && grupo != 3) || (grupos == 0 && (grupo < 1 || grupo > 3)))
        return false;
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
Numero leer_numero(Campo c, Origen& o, float& x) {
  if (o.decimal == '.' && real_entero(c, '.', x)) return LEIDO_BIEN;
  std::size_t puntos = 0, comas = 0;
  for (std::size_t i = 0; i < c.n; ++i) {
    puntos += c.p[i] == '.';
    comas += c.p[i] == ',';
  }
  if (puntos + comas == 0) return real_entero(c, '.', x) ? LEIDO_BIEN : NO_NUMERICO;
  char marca = puntos ? '.' : ',';
  if (puntos + comas > 1 || (o.decimal && o.decimal != marca))
    return con_millares(c) ? MILLARES : NO_NUMERICO;
  if (o.decimal == 0 && marca == ',' && ambiguo(c)) return AMBIGUO;
  if (!real_entero(c, marca, x)) return NO_NUMERICO;
  o.decimal = marca;
  return LEIDO_BIEN;
}
