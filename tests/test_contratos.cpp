// The preconditions that the headers state, each broken once: a build that
// checks them (debug, sanitizers, fuzzing) stops at the call with the
// condition's text. A release build checks nothing, and skips these.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "contrato.h"
#include "entrada.h"
#include "extendido.h"
#include "leer_signo.h"
#include "liqvap.h"
#include "salida.h"
#include "vaptab.h"

namespace {

// Receives the results of the calls under test; its contents are not examined.
float r[11];

void a_ninguna_parte(void*, const char*, std::size_t) {}
// A source already at its end, so the only bytes a case can read are those entrada_cargar puts in.
std::size_t vacia(void*, unsigned char*, std::size_t) { return 0; }
void vuelve(unsigned) {}

Salida salida;
Entrada entrada;

void salida_a_ninguna_parte() { salida_iniciar(salida, a_ninguna_parte, nullptr, false); }
void entrada_de(const char* s) {
  entrada_iniciar(entrada, vacia, nullptr, nullptr);
  entrada_cargar(entrada, s, std::strlen(s));
}

// A placed pressure: 6000 Pa is block 0 itself.
void consultar_con(int marca, int k) {
  // colocar gives the right m, but the caller's marca is passed instead. With marca 0 and k -1
  // only the property is wrong; with marca 5 and k 0 only the block.
  char bandera;
  int m;
  vaptab::colocar(6000.0f, bandera, m);
  vaptab::consultar(bandera, marca, k, 100.0f, 6000.0f, r);
}

struct Caso {
  const char* nombre;
  void (*romper)();
  // It is used as a regular expression: the dot in "m . PROPIEDADES" matches whatever operator
  // character stands there.
  const char* condicion;  // a piece of the text the check writes
};

const Caso casos[] = {
    {"enrango, property 5", [] { vaptab::enrango(0, 5, 100.0f); }, "es_propiedad"},
    {"enrango, m inside a block", [] { vaptab::enrango(3, 0, 100.0f); }, "es_bloque"},
    {"busqueda, v below the block", [] { vaptab::busqueda(0, 0, 20.0f, r); }, "enrango"},
    {"entrebloques, p a block's own", [] { vaptab::entrebloques(0, 0, 200.0f, 6000.0f, r); },
     "etiq"},
    {"entrebloques, no block above", [] { vaptab::entrebloques(115, 0, 600.0f, 3.2e7f, r); },
     "m . PROPIEDADES < BLOQUES"},
    {"consultar, property -1", [] { consultar_con(0, -1); }, "es_propiedad"},
    {"consultar, another block's marca", [] { consultar_con(5, 0); }, "colocada"},
    {"buscar, column 11", [] { liqvap::buscar(11, 100.0f, r); }, "col < COLUMNAS"},
    {"buscar, column -1", [] { liqvap::buscar(-1, 100.0f, r); }, "col >= 0"},
    {"salida_hueco, more than the buffer",
     [] {
       salida_a_ninguna_parte();
       salida_hueco(salida, SALIDA_BUFFER + 1);
     },
     "SALIDA_BUFFER"},
    {"salida_ocupar, past the room left",
     [] {
       // The request for 8 bytes is in order; the count given to salida_ocupar is what breaks the
       // condition.
       salida_a_ninguna_parte();
       salida_hueco(salida, 8);
       salida_ocupar(salida, SALIDA_BUFFER + 1);
     },
     "sizeof out.buf"},
    {"entrada_tomar after the end",
     [] {
       // Nothing is loaded and the source gives nothing, so after the look there is no byte to
       // take.
       entrada_de("");
       entrada_mirar(entrada);
       entrada_tomar(entrada);
     },
     "in.pos < in.len"},
    {"entrada_tomar after Ctrl-Z",
     [] {
       // The literal is in two parts because "\x1A5" would be read as a single hexadecimal escape.
       // The 5 leaves a byte after the Ctrl-Z, so it is the ended state, not an empty buffer, that
       // must stop the call.
       entrada_de(
           "\x1A"
           "5");
       entrada_mirar(entrada);
       entrada_tomar(entrada);
     },
     "terminada"},
    {"leer_signo, c not the byte there",
     [] {
       // The next byte is '-', while c claims '+'.
       entrada_de("-5");
       int c = '+';
       leer_signo(entrada, c);
     },
     "entrada_mirar"},
    {"a trap handler that returns",
     [] {
       // These globals are set only in the child process that runs the death test, so they do not
       // reach later cases. Dividing 1 by 0 raises the enabled trap, and vuelve simply returns
       // from it.
       ext80_al_atrapar = vuelve;
       ext80_trampas = EXT80_DIVISION_CERO;
       ext80_dividir(ext80_de_entero(1), ext80_de_entero(0));
     },
     "ext80_al_atrapar returned"},
#if !defined(EXTENDIDO_SOFTWARE)
    {"truncar, past the int range", [] { truncar(ext(3e9)); }, "2147483648"},
#endif
};

TEST(Contratos, CadaPrecondicionRotaDetieneElPrograma) {
  if (!CONTRATOS_ACTIVOS) GTEST_SKIP() << "a release build checks no precondition";
  // This style runs the test program afresh for each death test instead of going on from a bare
  // fork, so every case starts with salida, entrada and the trap settings untouched by the others.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Caso& c : casos)
    EXPECT_DEATH(c.romper(), std::string("requires .*") + c.condicion) << c.nombre;
}

}  // namespace
