// The programs' menus and result lines are literal texts of their own; the
// catalogue (vaptab/propiedades.h, liqvap/propiedades.h), from which
// vaplote and the page take the same names and units, must say what they
// say: each result line's key and unit in order, each menu line's key,
// unit and number.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "consola_memoria.h"
#include "liqvap.h"
#include "vaptab.h"

namespace {

// The console's code page 437 as the catalogue's UTF-8: the degree sign.
std::string utf8(const std::string& s) {
  std::string r;
  for (char c : s) r += c == '\xF8' ? std::string("\xC2\xB0") : std::string(1, c);
  return r;
}

struct Linea {
  std::string clave, unidad, numero;  // numero: "" when NO DISPONIBLE
};

// The lines "\t KEY= NUMBER_[UNIT]" (result) and "\t KEY_[UNIT]---PULSAR #N"
// or "\t KEY_[UNIT]---NO DISPONIBLE" (menu) of the text, in order.
void leer(const std::string& texto, std::vector<Linea>& resultado, std::vector<Linea>& menu) {
  std::size_t i = 0;
  while (i < texto.size()) {
    std::size_t fin = texto.find('\n', i);
    if (fin == std::string::npos) fin = texto.size();
    std::string l = texto.substr(i, fin - i);
    i = fin + 1;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.compare(0, 2, "\t ") != 0) continue;
    std::size_t k = 2;
    while (k < l.size() && std::isalpha(static_cast<unsigned char>(l[k]))) ++k;
    Linea x{l.substr(2, k - 2), "", ""};
    bool es_resultado = k < l.size() && l[k] == '=';
    std::size_t abre = l.find("_[", k);
    std::size_t cierra = l.find(']', abre);
    if (x.clave.empty() || abre == std::string::npos || cierra == std::string::npos) continue;
    if (!es_resultado && abre != k) continue;
    x.unidad = l.substr(abre + 2, cierra - abre - 2);
    if (es_resultado) {
      resultado.push_back(x);
      continue;
    }
    std::string resto = l.substr(cierra + 1);
    std::size_t guiones = resto.find_first_not_of('-');
    if (guiones == 0 || guiones == std::string::npos) continue;
    resto = resto.substr(guiones);
    if (resto.compare(0, 8, "PULSAR #") == 0) {
      x.numero = resto.substr(8);
    } else if (resto != "NO DISPONIBLE") {
      continue;
    }
    menu.push_back(x);
  }
}

struct Caso {
  const char* programa;
  void (*ciclo)(Consola&);
  const char* entrada;  // one lookup that gives a state
  const Propiedad* catalogo;
  int n;
  // The menu's own spelling of a unit where it is not the result line's.
  std::vector<std::pair<std::string, std::string>> menu_propio;
};

// ctest -N and a failure name the program, not the case's bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.programa; }

class Catalogo : public testing::TestWithParam<Caso> {};

TEST_P(Catalogo, MenuYLineasDeResultado) {
  const Caso& c = GetParam();
  ConsolaMemoria m(c.entrada);
  c.ciclo(m.consola);
  salida_entregar(m.consola.salida);
  std::string texto = utf8(m.salida);

  std::vector<Linea> lineas, menu;
  leer(texto, lineas, menu);
  ASSERT_EQ(lineas.size(), static_cast<std::size_t>(c.n)) << c.programa << ": " << texto;
  for (int i = 0; i < c.n; ++i) {
    EXPECT_EQ(lineas[i].clave, c.catalogo[i].clave) << c.programa << " result line " << i;
    EXPECT_EQ(lineas[i].unidad, c.catalogo[i].unidad) << c.programa << " " << lineas[i].clave;
  }

  // The menu's n-th line is property number n, shown or not.
  std::vector<const Propiedad*> en_menu;
  for (int i = 0; i < c.n; ++i)
    if (c.catalogo[i].menu > 0) en_menu.push_back(&c.catalogo[i]);
  ASSERT_EQ(menu.size(), en_menu.size()) << c.programa;
  for (std::size_t i = 0; i < menu.size(); ++i) {
    const Propiedad& p = *en_menu[i];
    EXPECT_EQ(menu[i].clave, p.clave) << c.programa << " menu line " << i;
    EXPECT_EQ(static_cast<int>(i) + 1, p.menu) << c.programa << " " << p.clave;
    if (!menu[i].numero.empty()) {
      EXPECT_EQ(menu[i].numero, std::to_string(p.menu)) << c.programa << " " << p.clave;
    }
    std::string unidad = p.unidad;
    for (const auto& propio : c.menu_propio)
      if (propio.first == p.clave) unidad = propio.second;
    EXPECT_EQ(menu[i].unidad, unidad) << c.programa << " menu " << p.clave;
  }
}

INSTANTIATE_TEST_SUITE_P(Programas, Catalogo,
                         testing::Values(Caso{"vaptab",
                                              vaptab::ciclo,
                                              "6000 1 100 n\n",
                                              vaptab::CATALOGO,
                                              vaptab::LINEAS_RESULTADO,
                                              {}},
                                         // liqvap's menu gives the volumes in cm^3/kg, its
                                         // result lines in cm^3/g: the menu's text stands.
                                         Caso{"liqvap",
                                              liqvap::ciclo,
                                              "1 100 n\n",
                                              liqvap::CATALOGO,
                                              liqvap::LINEAS_RESULTADO,
                                              {{"vf", "cm^3/kg"}, {"vg", "cm^3/kg"}}}),
                         [](const testing::TestParamInfo<Caso>& i) {
                           return std::string(i.param.programa);
                         });

}  // namespace
