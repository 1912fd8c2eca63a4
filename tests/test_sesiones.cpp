// Whole sessions: the bytes typed and the exact bytes written, run through
// each program's cycle on an in-memory console. Each fixture NAME has
// NAME.in (what the user types) and NAME.out (what the program writes when
// its output is a file or a pipe: code page 437 and CR LF).
#include <gtest/gtest.h>

#include <string>

#include "consola_memoria.h"
#include "fixture.h"
#include "liqvap.h"
#include "vaptab.h"

namespace {

// Where two outputs part, with some context, for the failure message.
std::string diferencia(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  std::size_t desde = i < 40 ? 0 : i - 40;
  return "first difference at byte " + std::to_string(i) +
         "\n  expected: " + testing::PrintToString(a.substr(desde, 80)) +
         "\n  obtained: " + testing::PrintToString(b.substr(desde, 80));
}

void correr(const std::string& nombre, void (*ciclo)(Consola&), bool lineas) {
  std::string base = nombre;
  ConsolaMemoria m(leer_fixture(base + ".in"), lineas);
  ciclo(m.consola);
  salida_entregar(m.consola.salida);
  std::string esperado = leer_fixture(base + ".out");
  EXPECT_TRUE(m.salida == esperado) << nombre << ": " << diferencia(esperado, m.salida);
}

class SesionVaptab : public testing::TestWithParam<const char*> {};
class SesionLiqvap : public testing::TestWithParam<const char*> {};

// Typed all at once (a file or pipe) and a line at a time (a terminal):
// the bytes written must not depend on how the input arrives.
TEST_P(SesionVaptab, Bytes) {
  correr(GetParam(), vaptab::ciclo, false);
  correr(GetParam(), vaptab::ciclo, true);
}
TEST_P(SesionLiqvap, Bytes) {
  correr(GetParam(), liqvap::ciclo, false);
  correr(GetParam(), liqvap::ciclo, true);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SesionVaptab,
                         testing::Values("vaptab_ejemplos", "vaptab_mensajes",
                                         "vaptab_una_linea", "vaptab_fin_valor",
                                         "vaptab_fin_otra", "vaptab_crlf",
                                         "vaptab_respuestas", "vaptab_entradas_raras",
                                         "vaptab_larga"));
INSTANTIATE_TEST_SUITE_P(Fixtures, SesionLiqvap,
                         testing::Values("liqvap_ejemplos", "liqvap_mensajes",
                                         "liqvap_fin_seleccion", "liqvap_entradas_raras",
                                         "liqvap_larga"));

// The end of the input ends the program at once, at every prompt: nothing
// is written after the prompt that found no answer, and the source is not
// asked again once it has said it has nothing more.
void fin_en_cada_pregunta(void (*ciclo)(Consola&),
                          std::initializer_list<const char*> entradas) {
  for (const char* e : entradas) {
    for (bool lineas : {false, true}) {
      ConsolaMemoria m(e, lineas);
      ciclo(m.consola);
      salida_entregar(m.consola.salida);
      EXPECT_EQ(m.lecturas_tras_fin, 0) << e;
      const std::string& s = m.salida;
      bool en_pregunta = s.size() >= 2 &&
                         (s.back() == ':' || s.compare(s.size() - 2, 2, ": ") == 0);
      EXPECT_TRUE(en_pregunta) << "input \"" << e << "\" ends with "
                               << testing::PrintToString(s.substr(s.size() - 20));
    }
  }
}

TEST(Sesion, FinDeEntradaEnCadaPregunta) {
  fin_en_cada_pregunta(vaptab::ciclo, {"", "6000", "6000 1", "6000 1 100", "6000 1 100 s",
                                       "6000 x", "5999", "6000 9", "6000 1 -", "6000 1 2e",
                                       "6000 0x", "6000 1 100 \n  \n", "6000 1 100 s\x1A n"});
  fin_en_cada_pregunta(liqvap::ciclo, {"", "1", "1 4.5", "1 4.5 s", "x", "12", "1 -",
                                       "1 4.5\r\n\r\n", "1\x1A 4.5"});
}

// Output waits in the buffer while the input already holds the answers:
// it goes out when the source is asked for more, when the buffer is full
// and at the end, not before every read.
TEST(Sesion, EntregaSoloAntesDePedirEntrada) {
  for (const char* nombre : {"vaptab_larga", "liqvap_larga"}) {
    ConsolaMemoria m(leer_fixture(std::string(nombre) + ".in"));
    (nombre[0] == 'v' ? vaptab::ciclo : liqvap::ciclo)(m.consola);
    salida_entregar(m.consola.salida);
    int llenos = static_cast<int>(m.salida.size() / SALIDA_BUFFER);
    EXPECT_LE(m.entregas, m.lecturas + llenos + 1) << nombre;
    EXPECT_GT(m.salida.size(), 2u * SALIDA_BUFFER)
        << nombre << ": too short to fill the buffer";
  }
}

// On a terminal the three CP437 characters go out as UTF-8, line feeds go
// out alone, and each cycle clears the screen first.
TEST(Sesion, TerminalUtf8YPantallaBorrada) {
  ConsolaMemoria m("150000 1 200 s 1e9 n\n", true, true);
  vaptab::ciclo(m.consola);
  const std::string& s = m.salida;
  EXPECT_EQ(s.rfind("\x1B[H\x1B[2JR.M.T.L.\n\n\t PRESION [Pa]: ", 0), 0u);
  EXPECT_NE(s.find("T_[\xC2\xB0"
                   "C]"),
            std::string::npos);
  EXPECT_NE(s.find("\n\n\t \xC2\xBFOTRA? (S/N): \x1B[H\x1B[2J"), std::string::npos);
  EXPECT_EQ(s.find('\r'), std::string::npos);
  EXPECT_EQ(s.find('\xF8'), std::string::npos);

  ConsolaMemoria l("1 375 n\n", true, true);
  liqvap::ciclo(l.consola);
  EXPECT_NE(l.salida.find("\n\t \xC2\xA1VALOR FUERA DE RANGO!\n\n\t \xC2\xBFOTRA? (S/N):"),
            std::string::npos);
  EXPECT_EQ(l.salida.rfind("\x1B[H\x1B[2J\n\t INICIAR BUSQUEDA POR:", 0), 0u);

  // Each write reaches the terminal at once, not only before a read.
  ConsolaMemoria t("", false, true);
  escribir(t.consola, "\n\t T= ");
  EXPECT_EQ(t.salida, "\n\t T= ");
  escribir_real(t.consola, 2567.4f);
  EXPECT_EQ(t.salida, "\n\t T= 2567.399902");
}

}  // namespace
