// vaplote as a user runs it: the CSV fixtures (good rows, and a table of
// bad ones with their messages), its options, files named on the command
// line, and the streams that fail.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>

#include "fixture.h"
#include "proceso.h"

namespace {

const std::string CABECERA =
    "programa,presion [Pa],propiedad,valor,T [°C],P [Pa],v [cm^3/g],u [kJ/kg],"
    "h [kJ/kg],s [kJ/(kg.K)],vf [cm^3/g],vg [cm^3/g],uf [kJ/kg],ug [kJ/kg],hf [kJ/kg],"
    "hfg [kJ/kg],hg [kJ/kg],sf [kJ/(kg.K)],sg [kJ/(kg.K)],mensaje\n";

// Each fixture vaplote/NAME.csv on standard input: NAME.out the exact
// output, NAME.err the exact error output of the bad rows, and the status,
// 1 when any row is bad.
TEST(Vaplote, Fixtures) {
  const struct {
    const char* nombre;
    int estado;
  } casos[] = {{"filas", 0}, {"malas", 1}};
  for (const auto& c : casos) {
    std::string base = std::string("vaplote/") + c.nombre;
    Resultado r = ejecutar({VAPLOTE}, leer_fixture(base + ".csv"));
    EXPECT_EQ(r.estado, c.estado) << c.nombre;
    EXPECT_EQ(r.salida, leer_fixture(base + ".out")) << c.nombre;
    EXPECT_EQ(r.error, c.estado ? leer_fixture(base + ".err") : "") << c.nombre;
  }
}

// Inputs at the edges of the CSV rules: nothing, a byte-order mark alone,
// empty lines, a first row whose first field is empty, a NUL in a field, a
// last row without its line end, a CR alone before the end, a quote and a
// comma in quotes, "programa" past the first row. What follows the header, the error output and the status.
TEST(Vaplote, BordesDelCsv) {
  const std::string ESTADO_100 = "100,6000,28675.5,2516,2688.050049,8.6822,,,,,,,,,,\n";
  const struct {
    std::string entrada, filas, error;
    int estado;
  } casos[] = {
      {"", "", "", 0},
      {"\xEF\xBB\xBF", "", "", 0},
      {"\r\n\n\r\n", "", "", 0},
      {",6000,T,100\n", ",6000,T,100,,,,,,,,,,,,,,,,línea 1: falta el programa\n",
       "vaplote: línea 1: falta el programa\n", 1},
      {std::string("vaptab\0,6000,T,100\n", 19),
       std::string("vaptab\0,6000,T,100,,,,,,,,,,,,,,,,", 34) +
           "\"línea 1: programa desconocido \"\"vaptab\\x00\"\"\"\n",
       "vaplote: línea 1: programa desconocido \"vaptab\\x00\"\n", 1},
      {"vaptab,6000,T,100", "vaptab,6000,T,100," + ESTADO_100, "", 0},
      {"vaptab,6000,T,\"100\r\"\r\n", "vaptab,6000,T,\"100\r\"," + ESTADO_100, "", 0},
      {"\"va\"\"p,tab\",6000,T,100\n",
       "\"va\"\"p,tab\",6000,T,100,,,,,,,,,,,,,,,,"
       "\"línea 1: programa desconocido \"\"va\"\"p,tab\"\"\"\n",
       "vaplote: línea 1: programa desconocido \"va\"p,tab\"\n", 1},
      {"programa\nprograma,,T,1\n",
       "programa,,T,1,,,,,,,,,,,,,,,,\"línea 2: programa desconocido \"\"programa\"\"\"\n",
       "vaplote: línea 2: programa desconocido \"programa\"\n", 1},
  };
  for (const auto& c : casos) {
    Resultado r = ejecutar({VAPLOTE}, c.entrada);
    std::string caso = testing::PrintToString(c.entrada);
    EXPECT_EQ(r.salida, CABECERA + c.filas) << caso;
    EXPECT_EQ(r.error, c.error) << caso;
    EXPECT_EQ(r.estado, c.estado) << caso;
  }
}

// Files named on the command line are read one after the other, each
// with its own header and line count, "-" standing for standard input;
// the messages name the file.
TEST(Vaplote, Archivos) {
  char ruta[] = "/tmp/vaplote_XXXXXX";
  int fd = mkstemp(ruta);
  ASSERT_GE(fd, 0);
  const std::string uno = "programa,presion,propiedad,valor\nliqvap,,T,x\n";
  ASSERT_EQ(write(fd, uno.data(), uno.size()), static_cast<ssize_t>(uno.size()));
  close(fd);
  Resultado r = ejecutar({VAPLOTE, ruta, "-", ruta}, "vaptab,6000,T,100\n");
  unlink(ruta);
  const std::string malo = std::string(ruta) + ": línea 2: valor no numérico \"\"x\"\"";
  EXPECT_EQ(r.salida, CABECERA + "liqvap,,T,x,,,,,,,,,,,,,,,,\"" + malo + "\"\n" +
                          "vaptab,6000,T,100,100,6000,28675.5,2516,2688.050049,8.6822,,,,,,,,,,\n" +
                          "liqvap,,T,x,,,,,,,,,,,,,,,,\"" + malo + "\"\n");
  const std::string aviso = std::string("vaplote: ") + ruta + ": línea 2: valor no numérico \"x\"\n";
  EXPECT_EQ(r.error, aviso + aviso);
  EXPECT_EQ(r.estado, 1);
}

// --help and --version as GNU programs: on standard output, status 0,
// whatever else is on the line. A wrong option: a message and a hint on
// standard error, status 2, no output.
TEST(Vaplote, Opciones) {
  const struct {
    std::vector<std::string> argv;
    int estado;
    const char* principio_salida;
    const char* error;
  } casos[] = {
      {{"--help"}, 0, "Uso: vaplote [ARCHIVO]...\n", ""},
      {{"x.csv", "--help"}, 0, "Uso: vaplote", ""},
      {{"--version"}, 0, "vaplote (vaptab-liqvap) ", ""},
      {{"--tabla"}, 2, "",
       "vaplote: falta el nombre de la tabla tras --tabla\n"
       "vaplote: Pruebe 'vaplote --help' para más información.\n"},
      {{"--tabla", "agua"}, 2, "",
       "vaplote: tabla desconocida (vaptab o liqvap) 'agua'\n"
       "vaplote: Pruebe 'vaplote --help' para más información.\n"},
      {{"-x"}, 2, "",
       "vaplote: opción desconocida '-x'\n"
       "vaplote: Pruebe 'vaplote --help' para más información.\n"},
      {{"a.csv", "--tabla", "vaptab"}, 2, "",
       "vaplote: --tabla va sola, sin archivos\n"
       "vaplote: Pruebe 'vaplote --help' para más información.\n"},
  };
  for (const auto& c : casos) {
    std::vector<std::string> argv = {VAPLOTE};
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
    Resultado r = ejecutar(argv, "");
    std::string caso = c.argv[0] + (c.argv.size() > 1 ? " " + c.argv[1] : "");
    EXPECT_EQ(r.estado, c.estado) << caso;
    EXPECT_EQ(r.salida.substr(0, std::string(c.principio_salida).size()), c.principio_salida)
        << caso;
    if (c.estado != 0) {
      EXPECT_EQ(r.salida, "") << caso;
    }
    EXPECT_EQ(r.error, c.error) << caso;
  }
}

// The tables: a header, one row per tabulated state, the numbers by the
// output rule (2567.4 is 2567.399902, 22090000 is 2.209e+07).
TEST(Vaplote, Tablas) {
  const struct {
    const char* tabla;
    std::size_t lineas;
    const char* cabecera;
    std::vector<const char*> filas;
  } casos[] = {
      {"vaptab", 1 + 24 * 12,
       "bloque,P [Pa],fila,T [°C],v [cm^3/g],u [kJ/kg],h [kJ/kg],s [kJ/(kg.K)]",
       {"0,6000,0,36.16,23739,2425,2567.399902,8.3304",
        "0,6000,11,500,59467,3132.300049,3489.100098,10.134",
        "20,2e+07,10,800,23.85,3592.699951,4069.699951,7.0544",
        "23,3.2e+07,11,1000,18.33,3955,4650,7.3"}},
      {"liqvap", 1 + 70,
       "fila,T [°C],P [Pa],vf [cm^3/g],vg [cm^3/g],uf [kJ/kg],ug [kJ/kg],hf [kJ/kg],"
       "hfg [kJ/kg],hg [kJ/kg],sf [kJ/(kg.K)],sg [kJ/(kg.K)]",
       {"0,0,611,1,206278,-0.03,2375.399902,-0.02,2501.399902,2501.300049,1e-04,9.1565",
        "69,374.140015,2.209e+07,3.155,3.155,2029.599976,2029.599976,2099.300049,0,"
        "2099.300049,4.4298,4.4298"}},
  };
  for (const auto& c : casos) {
    Resultado r = ejecutar({VAPLOTE, "--tabla", c.tabla}, "");
    EXPECT_EQ(r.estado, 0) << c.tabla;
    std::vector<std::string> lineas;
    std::istringstream s(r.salida);
    for (std::string l; std::getline(s, l);) lineas.push_back(l);
    ASSERT_EQ(lineas.size(), c.lineas) << c.tabla;
    EXPECT_EQ(lineas[0], c.cabecera) << c.tabla;
    for (const char* f : c.filas)
      EXPECT_NE(std::find(lineas.begin(), lineas.end(), f), lineas.end())
          << c.tabla << ": no row " << f;
  }
}

// A stream that fails ends vaplote at once with the programs' message and
// status 1: a file that cannot be read, standard input a directory, output
// to a full disk.
TEST(Vaplote, FlujoQueFalla) {
  const struct {
    const char* caso;
    std::vector<std::string> argv;
    std::function<void()> preparar;
    const char* error;
  } casos[] = {
      {"missing file", {"/nonexistent/x.csv"}, nullptr,
       "vaplote: error de lectura: /nonexistent/x.csv: No such file or directory\n"},
      {"stdin a directory", {}, [] {
         int fd = open("/", O_RDONLY | O_DIRECTORY);
         dup2(fd, 0);
         close(fd);
       },
       "vaplote: error de lectura: Is a directory\n"},
      {"full disk", {"--tabla", "vaptab"}, [] {
         int fd = open("/dev/full", O_WRONLY);
         dup2(fd, 1);
         close(fd);
       },
       "vaplote: error de escritura: No space left on device\n"},
  };
  for (const auto& c : casos) {
    std::vector<std::string> argv = {VAPLOTE};
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
    Opciones o;
    o.preparar = c.preparar;
    Resultado r = ejecutar(argv, "vaptab,6000,T,100\n", o);
    EXPECT_EQ(r.estado, 1) << c.caso;
    EXPECT_EQ(r.error, c.error) << c.caso;
  }
}

}  // namespace
