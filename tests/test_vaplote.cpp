// vaplote as a user runs it: the CSV fixtures (good rows, and a table of
// bad ones with their messages), its options, files named on the command
// line, and the streams that fail.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "fixture.h"
#include "proceso.h"

namespace {

constexpr unsigned q_alarma = 3;  // seconds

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

// The same rows as a spreadsheet or an editor saves them: in each dialect,
// with CR LF, with a byte-order mark, in UTF-16 of either byte order, with
// a blank row, decimal marks, and a column of names carried. Each input
// gives, byte for byte, the output of its dialect: the comma's with no
// mark, the semicolon's with its BOM and decimal commas, the tab's.
TEST(Vaplote, DialectosYCodificaciones) {
  const struct {
    std::vector<std::string> argv;
    const char* salida;
  } casos[] = {
      {{"coma.csv"}, "coma.out"},
      {{"coma_crlf.csv"}, "coma.out"},
      {{"coma_bom.csv"}, "coma.out"},
      {{"coma_utf16le.csv"}, "coma.out"},
      {{"coma_utf16be.csv"}, "coma.out"},
      {{"punto_y_coma.csv"}, "punto_y_coma.out"},
      {{"punto_y_coma_utf16le.csv"}, "punto_y_coma.out"},
      {{"tab.csv"}, "tab.out"},
      {{"--separador", "tab", "tab.csv"}, "tab.out"},
      {{"--separador=punto-y-coma", "punto_y_coma.csv"}, "punto_y_coma.out"},
  };
  const std::string dir = std::string(FIXTURES) + "/vaplote/dialectos/";
  for (const auto& c : casos) {
    std::vector<std::string> argv = {VAPLOTE};
    for (const std::string& a : c.argv)
      argv.push_back(a.size() > 4 && a.substr(a.size() - 4) == ".csv" ? dir + a : a);
    Resultado r = ejecutar(argv, "");
    std::string caso = c.argv.back();
    EXPECT_EQ(r.salida, leer_fixture(std::string("vaplote/dialectos/") + c.salida)) << caso;
    EXPECT_EQ(r.error, "") << caso;
    EXPECT_EQ(r.estado, 0) << caso;
  }
  // A later file in another dialect is read in its own, and answered in the
  // first one's: its fields as they came, its numbers with decimal commas.
  Resultado r = ejecutar(
      {VAPLOTE, dir + "punto_y_coma.csv", dir + "coma_utf16be.csv", dir + "tab.csv"}, "");
  EXPECT_EQ(r.salida, leer_fixture("vaplote/dialectos/mezcla.out"));
  EXPECT_EQ(r.estado, 0);
}

// The files a user has, as spreadsheets write them by default (the
// Excel ones byte for byte as Excel writes them), each in hojas/: NAME.csv
// on standard input, NAME.out and NAME.err (empty when missing) exact, and
// the status. Excel's Windows-1252 and UTF-8 CSV on a Spanish Windows,
// LibreOffice's default export set to Spanish (commas, quoted decimal
// commas, Windows-1252), Excel's "Texto Unicode" (UTF-16, tabs, decimal
// commas), a "sep=;" line, CR-only line ends, a DOS Ctrl-Z, two files
// joined with cat, a stray and an unclosed quote, thousands separators, an
// ambiguous comma.
TEST(Vaplote, HojasDeCalculo) {
  const struct {
    const char* nombre;
    std::vector<std::string> argv;
    int estado;
  } casos[] = {
      {"excel_1252", {}, 0},    {"excel_utf8", {}, 0}, {"libreoffice_1252", {}, 0},
      {"texto_unicode", {}, 0}, {"sep", {}, 0},        {"cr", {}, 0},
      {"ctrl_z", {}, 0},        {"unidos", {}, 1},     {"comillas", {}, 1},
      {"millares", {}, 1},      {"ambiguo", {}, 1},
  };
  for (const auto& c : casos) {
    std::string base = std::string("vaplote/hojas/") + c.nombre;
    std::vector<std::string> argv = {VAPLOTE};
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
    Resultado r = ejecutar(argv, leer_fixture(base + ".csv"));
    EXPECT_EQ(r.salida, leer_fixture(base + ".out")) << c.nombre;
    std::ifstream err(std::string(FIXTURES) + "/" + base + ".err");
    EXPECT_EQ(r.error, err ? leer_fixture(base + ".err") : "") << c.nombre;
    EXPECT_EQ(r.estado, c.estado) << c.nombre;
  }
}

// The options that set the dialect and the mark apart: --decimal on a
// tab file (the ambiguous comma read as decimal, and the answers with
// decimal commas), --salida on comma rows, --separador on a "sep=" file,
// -q leaving standard error to real errors only.
TEST(Vaplote, SalidaYDecimal) {
  const std::string dir = std::string(FIXTURES) + "/vaplote/";
  const std::string ESTADO =
      "\t\"1,234\"\t\"673,317017\"\t\t\t\t\t\"1,000034\"\t\"191147,3125\"\t"
      "\"5,1528\"\t\"2377,09668\"\t\"5,1628\"\t\"2498,469238\"\t"
      "\"2503,583008\"\t\"0,018888\"\t\"9,124077\"\t\n";
  Resultado r = ejecutar({VAPLOTE, "--decimal", "coma"}, "liqvap\t\tT\t1,234\n");
  EXPECT_EQ(r.salida.substr(r.salida.find('\n') + 1), "liqvap\t\tT\t\"1,234\"" + ESTADO);
  EXPECT_EQ(r.error, "");
  r = ejecutar({VAPLOTE, "--decimal", "punto"}, "liqvap\t\tT\t1,234\n");
  EXPECT_EQ(r.error,
            "vaplote: línea 1: valor no numérico \"1,234\" (el punto, no la coma, "
            "separa los decimales; no se leen separadores de millares: 1234)\n");
  // The manual's route into a Spanish spreadsheet from the comma template.
  Resultado p = ejecutar({VAPLOTE, "--plantilla"}, "");
  r = ejecutar({VAPLOTE, "--salida", "punto-y-coma"}, p.salida);
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.salida.substr(0, 12), "\xEF\xBB\xBFprograma;");
  EXPECT_NE(r.salida.find("\nvaptab;20000;T;200.5;\"200,5\";20000;\"21848,519531\";"),
            std::string::npos)
      << r.salida;
  r = ejecutar({VAPLOTE, "--separador", "coma"}, "sep=;\nvaptab,6000,T,100\n");
  EXPECT_EQ(r.salida.substr(r.salida.find('\n') + 1),
            "vaptab,6000,T,100,100,6000,28675.5,2516,2688.050049,8.6822,,,,,,,,,,\n");
  // -q: the bad rows' messages only in their column; a read error still said.
  Resultado q = ejecutar({VAPLOTE, "-q"}, leer_fixture("vaplote/malas.csv"));
  EXPECT_EQ(q.salida, leer_fixture("vaplote/malas.out"));
  EXPECT_EQ(q.error, "");
  EXPECT_EQ(q.estado, 1);
  q = ejecutar({VAPLOTE, "--silencio", "/nonexistent/x.csv"}, "");
  EXPECT_EQ(q.error,
            "vaplote: error de lectura: /nonexistent/x.csv: No such file or directory\n");
}

// A script that never reads vaplote's standard error: 200,000 bad rows
// fill its pipe (some 64 KiB) and vaplote would wait for ever; with -q it
// writes nothing there and answers every row. (An alarm ends a vaplote
// that waits, so that the test fails instead of hanging.)
TEST(Vaplote, SilencioConErroresSinLeer) {
  std::string filas;
  for (int i = 0; i < 200000; ++i) filas += "vaptab,6000,T,x\n";
  for (bool q : {true, false}) {
    Opciones o;
    o.preparar = [] {
      int p[2];
      if (pipe(p) == 0) dup2(p[1], 2);  // the read end stays open, and unread
      alarm(q_alarma);
    };
    std::vector<std::string> argv = {VAPLOTE};
    if (q) argv.push_back("-q");
    Resultado r = ejecutar(argv, filas, o);
    if (q) {
      EXPECT_EQ(r.estado, 1);
      EXPECT_EQ(std::count(r.salida.begin(), r.salida.end(), '\n'), 200001);
    } else {
      EXPECT_EQ(r.estado, -1) << "200,000 messages fitted in an unread pipe";
    }
  }
}

// Several files: the first that holds a record decides the output's
// dialect (an empty one does not); a later header whose further columns
// are named otherwise gets a note, and its columns are carried.
TEST(Vaplote, VariosArchivos) {
  char vacio[] = "/tmp/vaplote_vacio_XXXXXX", otro[] = "/tmp/vaplote_otro_XXXXXX";
  for (char* ruta : {vacio, otro}) {
    int fd = mkstemp(ruta);
    ASSERT_GE(fd, 0);
    std::string t = ruta == otro ? "programa,presion,propiedad,valor,nota\nliqvap,,T,4.5,x\n"
                                 : "";
    ASSERT_EQ(write(fd, t.data(), t.size()), static_cast<ssize_t>(t.size()));
    close(fd);
  }
  Resultado r = ejecutar({VAPLOTE, vacio, "-", otro},
                         "programa;presion;propiedad;valor;alumno\nvaptab;6000;T;100;Ana\n");
  unlink(vacio);
  unlink(otro);
  EXPECT_EQ(r.salida.substr(0, 12), "\xEF\xBB\xBFprograma;");
  EXPECT_NE(r.salida.find(";mensaje;alumno\n"), std::string::npos);
  EXPECT_NE(r.salida.find("\nliqvap;;T;4.5;\"4,5\";\"842,5\";"), std::string::npos)
      << r.salida;
  EXPECT_EQ(r.error,
            std::string("vaplote: ") + otro +
                ": línea 1: la columna 5 se llama \"nota\" y en la salida \"alumno\"\n");
  EXPECT_EQ(r.estado, 0);
}

// Inputs at the edges of the CSV rules: nothing, a byte-order mark alone,
// empty lines, a first row whose first field is empty, a NUL in a field, a
// last row without its line end, a CR alone before the end, a quote and a
// comma in quotes, "programa" past the first row; bytes that are not UTF-8,
// blank rows, the dialect of a first line and rows that break it. What
// follows the header, the error output and the status.
TEST(Vaplote, BordesDelCsv) {
  const std::string ESTADO_100 = "100,6000,28675.5,2516,2688.050049,8.6822,,,,,,,,,,\n";
  const std::string ESTADO_45 =
      "4.5,842.5,,,,,1.00012,152176,18.869999,2381.600098,18.880001,"
      "2490.75,2509.649902,0.06855,9.038549,\n";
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
           "\"línea 1: programa desconocido \"\"vaptab\\x00\"\" (vaptab o liqvap)\"\n",
       "vaplote: línea 1: programa desconocido \"vaptab\\x00\" (vaptab o liqvap)\n", 1},
      // A byte that is not UTF-8: Windows-1252 from that row on, with a
      // note; the rows before it stand as UTF-8. A byte that code page has
      // no character for is U+FFFD.
      {"vapt\xE9"
       "b,6000,T,100\n",
       "vapt\xC3\xA9"
       "b,6000,T,100,,,,,,,,,,,,,,,,"
       "\"línea 1: programa desconocido \"\"vapt\xC3\xA9"
       "b\"\" (vaptab o liqvap)\"\n",
       "vaplote: línea 1: no es UTF-8: se lee como Windows-1252 desde aquí\n"
       "vaplote: línea 1: programa desconocido \"vapt\xC3\xA9"
       "b\" (vaptab o liqvap)\n",
       1},
      {"programa\nvaptab,6000,T,100,Jos\xC3\xA9\nvaptab,6000,T,100,Jos\xE9 \x80\x81\n"
       "vaptab,6000,T,100,Jos\xC3\xA9\n",
       "vaptab,6000,T,100," + ESTADO_100.substr(0, ESTADO_100.size() - 1) + ",Jos\xC3\xA9\n" +
           "vaptab,6000,T,100," + ESTADO_100.substr(0, ESTADO_100.size() - 1) +
           ",Jos\xC3\xA9 \xE2\x82\xAC\xEF\xBF\xBD\n" + "vaptab,6000,T,100," +
           ESTADO_100.substr(0, ESTADO_100.size() - 1) + ",Jos\xC3\x83\xC2\xA9\n",
       "vaplote: línea 3: no es UTF-8: se lee como Windows-1252 desde aquí\n", 0},
      // The same after rows whose lookups wait for a batch (the first row
      // decides the decimal mark): the note after them, the row its own.
      {"liqvap,,T,4.5\nliqvap,,T,4.5\nvaptab,6000,T,100,Jos\xE9\n",
       "liqvap,,T,4.5," + ESTADO_45 + "liqvap,,T,4.5," + ESTADO_45 + "vaptab,6000,T,100," +
           ESTADO_100.substr(0, ESTADO_100.size() - 1) + ",Jos\xC3\xA9\n",
       "vaplote: línea 3: no es UTF-8: se lee como Windows-1252 desde aquí\n", 0},
      // Blank rows, as a spreadsheet saves them, are skipped; the program's
      // name in any case.
      {",,,\nLIQVAP,,T,4.5\n\"\",,,\n", "LIQVAP,,T,4.5," + ESTADO_45, "", 0},
      // A tab beside a comma in the first line is a blank: the comma dialect.
      {"vaptab,\t6000,T,100\n", "vaptab,\t6000,T,100," + ESTADO_100, "", 0},
      // Rows in another dialect than the first line's.
      {"programa,presion,propiedad,valor\nvaptab;6000;T;100\nvaptab,6000;T,100\n",
       "vaptab;6000;T;100,,,,,,,,,,,,,,,,,,,\"línea 2: faltan campos: 1 en vez de 4 (los campos "
       "van separados por comas, como en la primera línea)\"\n"
       "vaptab,6000;T,100,,,,,,,,,,,,,,,,,\"línea 3: faltan campos: 3 en vez de 4 (los campos "
       "van separados por comas, como en la primera línea)\"\n",
       "vaplote: línea 2: faltan campos: 1 en vez de 4 (los campos van separados por comas, "
       "como en la primera línea)\n"
       "vaplote: línea 3: faltan campos: 3 en vez de 4 (los campos van separados por comas, "
       "como en la primera línea)\n",
       1},
      {"programa,presion,propiedad,valor\nvaptab,6000,T;h,100\n",
       "vaptab,6000,T;h,100,,,,,,,,,,,,,,,,\"línea 2: propiedad desconocida \"\"T;h\"\" (los campos "
       "van separados por comas, como en la primera línea)\"\n",
       "vaplote: línea 2: propiedad desconocida \"T;h\" (los campos van separados por comas, "
       "como en la primera línea)\n",
       1},
      // UTF-16: an odd last byte, and a surrogate half alone, are U+FFFD.
      {std::string("\xFF\xFE"
                   "v\0,\0,\0,\0\x00\xD8\n\0\x41",
                   15),
       "v,,,\xEF\xBF\xBD" + std::string(16, ',') +
           "\"línea 1: programa desconocido \"\"v\"\" (vaptab o liqvap)\"\n"
           "\xEF\xBF\xBD,,,,,,,,,,,,,,,,,,,\"línea 2: faltan campos: 1 en vez de 4 (los campos van "
           "separados por comas, como en la primera línea)\"\n",
       "vaplote: línea 1: programa desconocido \"v\" (vaptab o liqvap)\n"
       "vaplote: línea 2: faltan campos: 1 en vez de 4 (los campos van separados por comas, "
       "como en la primera línea)\n",
       1},
      {"vaptab,6000,T,100", "vaptab,6000,T,100," + ESTADO_100, "", 0},
      // A quote still open at the end of the input: its row cut at the end
      // of its line, the lines after it read again, after the end.
      {"vaptab,6000,T,\"100\nvaptab,6000,T,100\n",
       "vaptab,6000,T,100,,,,,,,,,,,,,,,,línea 1: comillas sin cerrar\n"
       "vaptab,6000,T,100," +
           ESTADO_100,
       "vaplote: línea 1: comillas sin cerrar\n", 1},
      {"vaptab,6000,T,\"100\r\"\r\n", "vaptab,6000,T,\"100\r\"," + ESTADO_100, "", 0},
      // Ctrl-Z ends the input, as in the programs, on decoded characters:
      // in UTF-16 LE the bytes 1A 01 are U+011A.
      {"vaptab,6000,T,100\n\x1A\nvaptab,6000,T,x\n", "vaptab,6000,T,100," + ESTADO_100, "",
       0},
      {"vaptab,6000,T,1\x1A"
       "00\n",
       "vaptab,6000,T,1,,,,,,,,,,,,,,,,EL VALOR NO ESTA AL MENOS EN UNA TABLA\n", "", 0},
      {std::string("\xFF\xFE"
                   "v\0\x1A\x01,\0",
                   8) +
           std::string(",\0", 2),
       "v\xC4\x9A,,,,,,,,,,,,,,,,,,,\"línea 1: faltan campos: 3 en vez de 4 (los campos van "
       "separados por comas, como en la primera línea)\"\n",
       "vaplote: línea 1: faltan campos: 3 en vez de 4 (los campos van separados por comas, "
       "como en la primera línea)\n",
       1},
      // A CR alone ends a line; a control character in a message is \xHH.
      {"vaptab,6000,T,100\rliqvap,,T,4.5\rvap\x01tab,6000,T,100",
       "vaptab,6000,T,100," + ESTADO_100 + "liqvap,,T,4.5," + ESTADO_45 +
           "vap\x01tab,6000,T,100,,,,,,,,,,,,,,,,\"línea 3: programa desconocido \"\"vap\\x01tab\"\" "
           "(vaptab o liqvap)\"\n",
       "vaplote: línea 3: programa desconocido \"vap\\x01tab\" (vaptab o liqvap)\n", 1},
      {"\"va\"\"p,tab\",6000,T,100\n",
       "\"va\"\"p,tab\",6000,T,100,,,,,,,,,,,,,,,,"
       "\"línea 1: programa desconocido \"\"va\"\"p,tab\"\" (vaptab o liqvap)\"\n",
       "vaplote: línea 1: programa desconocido \"va\"p,tab\" (vaptab o liqvap)\n", 1},
      {"programa\nprograma,,T,1\n",
       "programa,,T,1,,,,,,,,,,,,,,,,\"línea 2: programa desconocido \"\"programa\"\" (vaptab o liqvap)\"\n",
       "vaplote: línea 2: programa desconocido \"programa\" (vaptab o liqvap)\n", 1},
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
// the messages name the file ("-" too). A file that cannot be opened is
// named on standard error and the next is still answered; the status is 1.
TEST(Vaplote, Archivos) {
  char ruta[] = "/tmp/vaplote_XXXXXX";
  int fd = mkstemp(ruta);
  ASSERT_GE(fd, 0);
  const std::string uno = "programa,presion,propiedad,valor\nliqvap,,T,x\n";
  ASSERT_EQ(write(fd, uno.data(), uno.size()), static_cast<ssize_t>(uno.size()));
  close(fd);
  Resultado r = ejecutar({VAPLOTE, ruta, "-", "/nonexistent/falta.csv", ruta},
                         "vaptab,6000,T,100\nvaptab,6000,T,x\n");
  unlink(ruta);
  const std::string malo = std::string(ruta) + ": línea 2: valor no numérico \"\"x\"\"";
  const std::string fila = "liqvap,,T,x,,,,,,,,,,,,,,,,\"" + malo + "\"\n";
  EXPECT_EQ(
      r.salida,
      CABECERA + fila +
          "vaptab,6000,T,100,100,6000,28675.5,2516,2688.050049,8.6822,,,,,,,,,,\n"
          "vaptab,6000,T,x,,,,,,,,,,,,,,,,\"-: línea 2: valor no numérico \"\"x\"\"\"\n" +
          fila);
  const std::string aviso = std::string("vaplote: ") + ruta +
                            ": línea 2: valor no numérico \"x\"\n";
  EXPECT_EQ(r.error, aviso + "vaplote: -: línea 2: valor no numérico \"x\"\n" +
                         "vaplote: error de lectura: /nonexistent/falta.csv: No such file or "
                         "directory\n" +
                         aviso);
  EXPECT_EQ(r.estado, 1);
}

// A script that writes a row and reads its answer before it writes the
// next (a co-process): each answer is out while vaplote waits for the
// next row, in every dialect; with the buffer of a pipe alone the first
// answer would come only at the end of the input.
TEST(Vaplote, FilaAFila) {
  const struct {
    std::vector<std::string> trozos;
    std::vector<std::string> respuestas;
  } casos[] = {
      {{"vaptab,6000,T,100\n", "liqvap,,T,4.5\n", "vaptab,6000,T,100\n"},
       {CABECERA + "vaptab,6000,T,100,100,6000,28675.5,2516,2688.050049,8.6822,,,,,,,,,,\n",
        "liqvap,,T,4.5,4.5,842.5,,,,,1.00012,152176,18.869999,2381.600098,18.880001,2490.75,"
        "2509.649902,0.06855,9.038549,\n"}},
      {{"programa;presion;propiedad;valor\r\n", "vaptab;6000;T;100,5\r\n", "liqvap;;T;x\r\n"},
       {"\xEF\xBB\xBFprograma;presion [Pa];propiedad;valor;T [°C];P [Pa];v [cm^3/g];u [kJ/kg];"
        "h [kJ/kg];s [kJ/(kg.K)];vf [cm^3/g];vg [cm^3/g];uf [kJ/kg];ug [kJ/kg];hf [kJ/kg];"
        "hfg [kJ/kg];hg [kJ/kg];sf [kJ/(kg.K)];sg [kJ/(kg.K)];mensaje\n",
        "vaptab;6000;T;\"100,5\";\"100,5\";6000;\"28714,087891\";\"2516,717529\";\"2688,998779\";"
        "\"8,684746\";;;;;;;;;;\n"}},
  };
  for (const auto& c : casos) {
    Conversacion r = conversar({VAPLOTE}, c.trozos);
    std::string caso = c.trozos[0];
    ASSERT_TRUE(r.a_tiempo) << caso << ": vaplote neither waited for the next row nor ended";
    ASSERT_EQ(r.esperas.size(), c.trozos.size()) << caso;
    // At each wait, the answers to every row written before it.
    std::string hasta;
    for (std::size_t i = 1; i < c.trozos.size(); ++i) {
      hasta += c.respuestas[i - 1];
      EXPECT_EQ(r.salida.substr(0, r.esperas[i]), hasta) << caso << ", before row " << i + 1;
    }
  }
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
      {{"--help"}, 0, "Uso: vaplote [OPCIÓN]... [ARCHIVO]...\n", ""},
      {{"--decimal", "coma,"},
       2,
       "",
       "vaplote: marca decimal desconocida (coma o punto) 'coma,'\n"
       "vaplote: Pruebe 'vaplote --help' para más información.\n"},
      {{"--salida"},
       2,
       "",
       "vaplote: falta el separador tras --salida\n"
       "vaplote: Pruebe 'vaplote --help' para más información.\n"},
      {{"--salida=tab", "--decimal=coma", "--tabla=liqvap"},
       0,
       "fila\tT [°C]\tP [Pa]\tvf [cm^3/g]\tvg [cm^3/g]\tuf [kJ/kg]\tug [kJ/kg]\thf [kJ/kg]\t"
       "hfg [kJ/kg]\thg [kJ/kg]\tsf [kJ/(kg.K)]\tsg [kJ/(kg.K)]\n"
       "0\t0\t611\t1\t206278\t\"-0,03\"\t\"2375,399902\"\t\"-0,02\"\t\"2501,399902\"\t",
       ""},
      {{"x.csv", "--help"}, 0, "Uso: vaplote", ""},
      {{"--version"}, 0, "vaplote (vaptab-liqvap) ", ""},
      {{"--tabla"},
       2,
       "",
       "vaplote: falta el nombre de la tabla tras --tabla\n"
       "vaplote: Pruebe 'vaplote --help' para más información.\n"},
      {{"--tabla", "agua"},
       2,
       "",
       "vaplote: tabla desconocida (vaptab o liqvap) 'agua'\n"
       "vaplote: Pruebe 'vaplote --help' para más información.\n"},
      {{"-x"},
       2,
       "",
       "vaplote: opción desconocida '-x'\n"
       "vaplote: Pruebe 'vaplote --help' para más información.\n"},
      {{"a.csv", "--tabla", "vaptab"},
       2,
       "",
       "vaplote: --tabla va sola, sin archivos\n"
       "vaplote: Pruebe 'vaplote --help' para más información.\n"},
      {{"--separador", "puntoycoma"},
       2,
       "",
       "vaplote: separador desconocido (coma, punto-y-coma o tab) 'puntoycoma'\n"
       "vaplote: Pruebe 'vaplote --help' para más información.\n"},
      {{"--separador"},
       2,
       "",
       "vaplote: falta el separador tras --separador\n"
       "vaplote: Pruebe 'vaplote --help' para más información.\n"},
      {{"--plantilla", "a.csv"},
       2,
       "",
       "vaplote: --plantilla va sola, sin archivos\n"
       "vaplote: Pruebe 'vaplote --help' para más información.\n"},
      {{"--separador=tab", "--tabla=liqvap"}, 0, "fila\tT [°C]\tP [Pa]\t", ""},
      {{"--tabla", "vaptab", "--separador", "punto-y-coma"},
       0,
       "\xEF\xBB\xBF"
       "bloque;P [Pa];fila;T [°C];v [cm^3/g];u [kJ/kg];h [kJ/kg];s [kJ/(kg.K)]\n"
       "0;6000;0;\"36,16\";23739;2425;\"2567,399902\";\"8,3304\"\n",
       ""},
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

// --plantilla writes, in each dialect, a file that vaplote answers whole
// with status 0: a header and one state of each program.
TEST(Vaplote, Plantilla) {
  for (const char* sep : {"coma", "punto-y-coma", "tab"}) {
    Resultado p = ejecutar({VAPLOTE, "--plantilla", "--separador", sep}, "");
    ASSERT_EQ(p.estado, 0) << sep;
    Resultado r = ejecutar({VAPLOTE}, p.salida);
    EXPECT_EQ(r.estado, 0) << sep;
    EXPECT_EQ(r.error, "") << sep;
    std::size_t filas = std::count(r.salida.begin(), r.salida.end(), '\n');
    EXPECT_EQ(filas, 3u) << sep;
    EXPECT_EQ(r.salida.find("mensaje\n") == std::string::npos, false) << sep;
    EXPECT_EQ(std::string(sep) == "punto-y-coma", r.salida.compare(0, 3, "\xEF\xBB\xBF") == 0)
        << sep;
  }
  Resultado p = ejecutar({VAPLOTE, "--plantilla"}, "");
  EXPECT_EQ(p.salida,
            "programa,presion,propiedad,valor\nvaptab,20000,T,200.5\nliqvap,,hfg,2000\n");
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
      {"vaptab",
       1 + 24 * 12,
       "bloque,P [Pa],fila,T [°C],v [cm^3/g],u [kJ/kg],h [kJ/kg],s [kJ/(kg.K)]",
       {"0,6000,0,36.16,23739,2425,2567.399902,8.3304",
        "0,6000,11,500,59467,3132.300049,3489.100098,10.134",
        "20,2e+07,10,800,23.85,3592.699951,4069.699951,7.0544",
        "23,3.2e+07,11,1000,18.33,3955,4650,7.3"}},
      {"liqvap",
       1 + 70,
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
      {"missing file",
       {"/nonexistent/x.csv"},
       nullptr,
       "vaplote: error de lectura: /nonexistent/x.csv: No such file or directory\n"},
      {"stdin a directory",
       {},
       [] {
         int fd = open("/", O_RDONLY | O_DIRECTORY);
         dup2(fd, 0);
         close(fd);
       },
       "vaplote: error de lectura: Is a directory\n"},
      {"full disk",
       {"--tabla", "vaptab"},
       [] {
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
