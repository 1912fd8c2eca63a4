// When output reaches the user: whole random sessions through a pipe pair,
// each piece of input written only once the program is blocked reading.
// Whenever it waits, the last thing it has delivered must be a prompt, and
// the bytes must be those of the recorded session however the input is cut.
#include <gtest/gtest.h>

#include <random>

#include "fixture.h"
#include "proceso.h"

namespace {

std::vector<std::string> entera(const std::string& s) { return {s}; }

std::vector<std::string> por_lineas(const std::string& s) {
  std::vector<std::string> v;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t fin = s.find('\n', i);
    fin = fin == std::string::npos ? s.size() : fin + 1;
    v.push_back(s.substr(i, fin - i));
    i = fin;
  }
  return v;
}

// Cut anywhere: inside a number, between a CR and its LF, at a blank.
std::vector<std::string> en_trozos(const std::string& s) {
  std::mt19937 azar(20261222);
  std::vector<std::string> v;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = 1 + azar() % 24;
    v.push_back(s.substr(i, n));
    i += n;
  }
  return v;
}

bool termina_en(const std::string& s, std::size_t fin, const std::string& cola) {
  return fin >= cola.size() && s.compare(fin - cola.size(), cola.size(), cola) == 0;
}

struct Caso {
  const char* programa;
  const char* fixture;
  std::vector<std::string> preguntas;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.fixture; }

class Entrega : public testing::TestWithParam<Caso> {};

TEST_P(Entrega, PreguntaAntesDeEsperarYMismosBytes) {
  const Caso& c = GetParam();
  std::string base = c.fixture;
  std::string entrada = leer_fixture(base + ".in"), esperado = leer_fixture(base + ".out");
  const struct {
    const char* modo;
    std::vector<std::string> (*cortar)(const std::string&);
  } modos[] = {{"whole", entera}, {"lines", por_lineas}, {"chunks", en_trozos}};
  for (const auto& m : modos) {
    Conversacion r = conversar({c.programa}, m.cortar(entrada));
    EXPECT_TRUE(r.a_tiempo) << m.modo << ": neither waited for input nor ended";
    EXPECT_EQ(r.estado, 0) << m.modo;
    EXPECT_TRUE(r.salida == esperado)
        << m.modo << ": output differs from " << c.fixture << ".out";
    for (std::size_t i = 0; i < r.esperas.size(); ++i) {
      std::size_t fin = r.esperas[i];
      bool pregunta = false;
      for (const auto& p : c.preguntas) pregunta = pregunta || termina_en(r.salida, fin, p);
      if (!pregunta) {
        ADD_FAILURE() << m.modo << ": wait " << i << " after output ending "
                      << testing::PrintToString(
                             r.salida.substr(fin < 60 ? 0 : fin - 60, fin < 60 ? fin : 60));
        break;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sesiones, Entrega,
    testing::Values(Caso{VAPTAB,
                         "vaptab_larga",
                         {"\t PRESION [Pa]: ", "\t SELECCION: ", "\t VALOR: ", "(S/N): "}},
                    Caso{LIQVAP, "liqvap_larga", {"\t SELECCION: ", "\t VALOR: ", "(S/N):"}}),
    [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.fixture); });

}  // namespace
