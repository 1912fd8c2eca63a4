#include "sesion_fuzz.h"

#include <fenv.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "consola_memoria.h"
#include "escribir_real.h"
#include "oraculo.h"
#include "referencia.h"

static void fallo(const char* que, const std::string& detalle = "") {
  fprintf(stderr, "session check: %s %s\n", que, detalle.c_str());
  abort();
}

static std::string texto(float x) {
  char t[TEXTO_REAL_MAX];
  return std::string(t, texto_real(x, t));
}

static bool cifra(char c) { return c >= '0' && c <= '9'; }

// Every value the number reading rule gives, as written, from every byte at
// which a read can begin: any byte but a digit that continues a run of
// digits, since every read takes a whole run, except an octal one that
// stops at an 8 or a 9.
static std::set<std::string> valores_tecleados(const std::string& s) {
  std::set<std::string> v;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (!(c == '+' || c == '-' || c == '.' || cifra(c))) continue;
    bool dentro_de_cifras = i > 0 && cifra(s[i - 1]) && cifra(c);
    bool fin_de_octal = (c == '8' || c == '9') && i > 0 && s[i - 1] >= '0' && s[i - 1] <= '7';
    if (dentro_de_cifras && !fin_de_octal) continue;
    LecturaRef r = ref_real(s, i);
    if (r.estado != LEIDO) continue;
    v.insert(texto(r.real));
    v.insert(texto(r.otra));
  }
  return v;
}

static std::size_t contar(const std::string& s, const std::string& que) {
  std::size_t k = 0;
  for (std::size_t i = s.find(que); i != std::string::npos; i = s.find(que, i + 1)) ++k;
  return k;
}

// The searched property comes out as the value typed, except when that
// value is tiny beside the rows around it (hfg = 4e-17 between 720.5 and 0
// gives 5.551115e-17: v - x0 then loses v's last bits even in extended
// precision). So a match is a typed value within the last place shown.
static bool cerca_de_tecleado(double x, const std::vector<double>& tecleados) {
  auto i = std::lower_bound(tecleados.begin(), tecleados.end(), x);
  for (auto j : {i, i == tecleados.begin() ? i : i - 1}) {
    if (j == tecleados.end()) continue;
    if (std::fabs(x - *j) <= 1.1e-6 * std::fmax(std::fabs(*j), 1.0)) return true;
  }
  return false;
}

struct Par {
  std::string etiqueta, numero;
};

// Every "\t LABEL= NUMBER_[" of the output, in order.
static std::vector<Par> resultados(const std::string& out) {
  std::vector<Par> pares;
  for (std::size_t i = out.find("= "); i != std::string::npos; i = out.find("= ", i + 1)) {
    std::size_t a = out.rfind("\t ", i);
    std::size_t j = i + 1;
    while (j < out.size() && out[j] == ' ') ++j;
    std::size_t b = out.find("_[", j);
    if (a == std::string::npos || b == std::string::npos) fallo("result line cut short");
    pares.push_back({out.substr(a + 2, i - a - 2), out.substr(j, b - j)});
  }
  return pares;
}

void probar_sesion(const unsigned char* datos, std::size_t n, void (*ciclo)(Consola&),
                   CicloRef modelo, const char* inicio_ciclo, const Columna* columnas,
                   int ncolumnas, int typed_p) {
  if (n == 0) return;
  bool lineas = datos[0] & 1, terminal = datos[0] & 2;
  std::size_t trozo = (datos[0] >> 2) % 8;
  std::string bruto(reinterpret_cast<const char*>(datos) + 1, n - 1);
  ConsolaMemoria m(bruto, lineas, terminal, trozo);

  feclearexcept(FE_ALL_EXCEPT);  // a flag the oracle left pending would trap at once
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  ciclo(m.consola);
  salida_entregar(m.consola.salida);
  fedisableexcept(FE_ALL_EXCEPT);
  feclearexcept(FE_ALL_EXCEPT);

  const std::string& out = m.salida;
  std::string s = limpiar_entrada(bruto);
  if (m.lecturas_tras_fin != 0) fallo("input asked for again after its end");
  comprobar_dialogo(s, terminal, modelo, out);
  std::size_t ciclos = contar(out, inicio_ciclo);
  if (ciclos < 1 || ciclos > 1 + contar(s, "s") + contar(s, "S"))
    fallo("more cycles than answers");
  bool en_pregunta = out.size() >= 2 &&
                     (out.back() == ':' || out.compare(out.size() - 2, 2, ": ") == 0);
  if (!en_pregunta) fallo("output does not end at a prompt");

  std::vector<Par> pares = resultados(out);
  if (pares.size() % ncolumnas != 0) fallo("incomplete result block");
  std::set<std::string> tecleados;
  std::vector<double> numeros;
  if (!pares.empty()) tecleados = valores_tecleados(s);
  for (const std::string& t : tecleados) numeros.push_back(strtod(t.c_str(), nullptr));
  std::sort(numeros.begin(), numeros.end());
  for (std::size_t b = 0; b < pares.size(); b += ncolumnas) {
    bool alguno = false;
    for (int k = 0; k < ncolumnas; ++k) {
      const Par& p = pares[b + k];
      if (p.etiqueta != columnas[k].etiqueta) fallo("label out of order", p.etiqueta);
      double x = strtod(p.numero.c_str(), nullptr);
      double holgura = 5e-7 + 1e-6 * std::fabs(columnas[k].mayor);  // six places
      if (!std::isfinite(x) || x < columnas[k].menor - holgura ||
          x > columnas[k].mayor + holgura)
        fallo("result outside its column's range", p.etiqueta + "=" + p.numero);
      if (k == typed_p) {
        if (tecleados.count(p.numero) == 0) fallo("pressure shown was never typed", p.numero);
      } else if (cerca_de_tecleado(x, numeros)) {
        alguno = true;
      }
    }
    if (!alguno) fallo("no property of the result is a value typed");
  }
}
