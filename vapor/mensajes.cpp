// The words for each status code and the release's version.
#include "liqvap.h"
#include "vapor.h"
#include "vaptab.h"

#ifndef VAPOR_VERSION_TEXTO
#error "the build gives the release's version as VAPOR_VERSION_TEXTO"
#endif

namespace {

// liqvap's message is code page 437, its opening mark one byte; the API's
// texts are UTF-8. Built from the program's own text, so that the two
// cannot drift apart.
constexpr char CP437[] = VALOR_FUERA_DE_RANGO;
static_assert(CP437[0] == '\xAD',
              "liqvap's message opens with the inverted exclamation mark");

struct Utf8 {
  char t[sizeof CP437 + 1];
};

constexpr Utf8 en_utf8() {
  Utf8 u{};
  u.t[0] = '\xC2';
  u.t[1] = '\xA1';
  for (unsigned i = 1; i < sizeof CP437; ++i) u.t[i + 1] = CP437[i];
  return u;
}

constexpr Utf8 FUERA_DE_RANGO = en_utf8();

}  // namespace

extern "C" {

const char* vapor_mensaje(int codigo) {
  switch (codigo) {
    case VAPOR_ESTADO:
      return "estado encontrado";
    case VAPOR_PRESION_FUERA_DE_RANGO:
      return PRESION_FUERA_DE_RANGO;
    case VAPOR_VALOR_FUERA_DE_TABLA:
      return VALOR_FUERA_DE_TABLA;
    case VAPOR_VALOR_FUERA_DE_RANGO:
      return FUERA_DE_RANGO.t;
    case VAPOR_PROPIEDAD_INVALIDA:
      return "propiedad fuera del menú del programa";
    case VAPOR_NO_FINITO:
      return "número no finito (NaN o infinito)";
    case VAPOR_NULO:
      return "puntero nulo";
    case VAPOR_NO_NUMERO:
      return "texto que no es un número";
    case VAPOR_FALLO:
      return "fallo de coma flotante";
    default:
      return "código desconocido";
  }
}

const char* vapor_version(void) { return VAPOR_VERSION_TEXTO; }

}  // extern "C"
