// vaplote: many lookups of vaptab and liqvap from CSV, one a row, with the
// programs' own numbers; or their built-in tables as CSV.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "consultas.h"
#include "csv.h"
#include "entorno_regla.h"
#include "fila.h"
#include "flujos.h"
#include "tablas.h"

#ifndef VERSION
#define VERSION "?"
#endif

static const char AYUDA[] =
    "Uso: vaplote [OPCIÓN]... [ARCHIVO]...\n"
    "  o: vaplote [--separador SEP] [--decimal MARCA] --tabla vaptab|liqvap\n"
    "  o: vaplote [--separador SEP] [--decimal MARCA] --plantilla\n"
    "Hace las consultas de vaptab y liqvap de un CSV, una por fila, y escribe\n"
    "en CSV cada estado con los números exactos que dan los programas.\n"
    "\n"
    "Lee los ARCHIVOs, uno tras otro, o la entrada estándar si no hay ninguno\n"
    "o el ARCHIVO es -. Cada fila es programa,presion,propiedad,valor:\n"
    "  vaptab,20000,T,200.5    presión en Pa; propiedad T, v, u, h, s o 1 a 5\n"
    "  liqvap,,hfg,2000        sin presión; T, P, vf, vg, uf, ug, hf, hfg, hg,\n"
    "                          sf, sg o 1 a 11\n"
    "El valor va en la unidad de su propiedad: T en °C, P en Pa, v, vf y vg\n"
    "en cm^3/g, u, uf, ug, h, hf, hfg y hg en kJ/kg, s, sf y sg en kJ/(kg.K).\n"
    "Una primera fila que empiece por \"programa\" es la cabecera y se salta;\n"
    "las filas vacías también. Las columnas tras la cuarta pasan a la salida.\n"
    "\n"
    "La primera línea decide el separador (o una línea sep=; al principio):\n"
    "con punto y coma (la hoja de cálculo en español), los números llevan\n"
    "coma decimal: 200,5; con comas, punto decimal, o coma decimal entre\n"
    "comillas: \"200,5\"; con tabuladores, punto o coma. El primer número\n"
    "con punto o coma decide la de cada archivo. Los separadores de millares\n"
    "no se leen. Entrada en UTF-8, UTF-16 con BOM o Windows-1252.\n"
    "\n"
    "La salida, en UTF-8 y en el separador de la primera entrada, repite los\n"
    "campos, da las propiedades del estado y, en la columna mensaje, el\n"
    "mensaje del programa cuando no hay estado, o qué tiene de malo la fila.\n"
    "Con punto y coma, lleva coma decimal, y entre comillas todo campo con\n"
    "coma, punto y coma o tabulador.\n"
    "\n"
    "  --separador coma|punto-y-coma|tab\n"
    "                   el separador de la entrada y de la salida\n"
    "  --salida coma|punto-y-coma|tab\n"
    "                   el separador de la salida\n"
    "  --decimal coma|punto\n"
    "                   la marca decimal de la entrada y de la salida\n"
    "  -q, --silencio   sin mensajes de las filas en la salida de errores\n"
    "                   (siguen en la columna mensaje)\n"
    "  --tabla vaptab   la tabla de vapor sobrecalentado, un estado por fila\n"
    "  --tabla liqvap   la tabla de saturación, un estado por fila\n"
    "  --plantilla      un CSV para empezar: la cabecera y una fila de cada\n"
    "                   programa\n"
    "  --help           esta ayuda\n"
    "  --version        la versión\n"
    "\n"
    "Estado de salida: 0 si todas las filas son válidas, 1 si alguna no lo es\n"
    "o falla una lectura o escritura, 2 si las opciones no valen.\n"
    "Más en man vaplote.\n";

static const char VERSION_TEXTO[] =
    "vaplote (vaptab-liqvap) " VERSION
    "\n"
    "Copyright (c) 2026 the vaptab and liqvap maintainers\n"
    "Licencia MIT: <https://opensource.org/licenses/MIT>.\n"
    "Es software libre: puede cambiarlo y redistribuirlo.\n"
    "No hay NINGUNA GARANTÍA, en la medida que lo permita la ley.\n";

[[noreturn]] static void mal_uso(Escritor& e, const char* que, const char* arg) {
  char t[300];
  std::size_t n = 0;
  for (const char* s : {que, arg ? " '" : "", arg ? arg : "", arg ? "'" : ""})
    for (; *s && n < sizeof t - 1; ++s) t[n++] = *s;
  entregar(e);
  avisar(e, t, n);
  static const char mas[] = "Pruebe 'vaplote --help' para más información.";
  avisar(e, mas, sizeof mas - 1);
  std::_Exit(2);
}

// The options of the line, all checked before the first row is answered,
// so that a mistyped option never leaves half an output behind. The files
// named are moved to the front of argv, in their order.
struct Orden {
  char separador = 0;           // forced by --separador, or 0
  char salida = 0;              // --salida's, or 0
  char decimal = 0;             // --decimal's, or 0
  bool silencio = false;        // -q
  const char* tabla = nullptr;  // --tabla's
  bool plantilla = false;
  int archivos = 0;  // files (or "-") named, at argv[0...]
};

static bool opcion_con_valor(Escritor& e, int argc, char** argv, int& i, const char* nombre,
                             const char* falta, const char*& valor) {
  std::size_t n = std::strlen(nombre);
  const char* a = argv[i];
  if (std::strncmp(a, nombre, n) != 0) return false;
  if (a[n] == '=') {
    valor = a + n + 1;
    return true;
  }
  if (a[n] != '\0') return false;
  if (i + 1 >= argc) mal_uso(e, falta, nullptr);
  valor = argv[++i];
  return true;
}

static char separador(Escritor& e, const char* valor) {
  if (std::strcmp(valor, "coma") == 0) return COMA;
  if (std::strcmp(valor, "punto-y-coma") == 0) return PUNTO_Y_COMA;
  if (std::strcmp(valor, "tab") == 0) return TABULADOR;
  mal_uso(e, "separador desconocido (coma, punto-y-coma o tab)", valor);
}

static Orden leer_orden(Escritor& e, int argc, char** argv) {
  Orden o;
  bool nombres = false;  // past "--": every argument is a file
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* valor = nullptr;
    if (nombres || a[0] != '-' || a[1] == '\0') {
      argv[o.archivos++] = argv[i];
    } else if (std::strcmp(a, "--") == 0) {
      nombres = true;
    } else if (opcion_con_valor(e, argc, argv, i, "--separador",
                                "falta el separador tras --separador", valor)) {
      o.separador = separador(e, valor);
    } else if (opcion_con_valor(e, argc, argv, i, "--salida",
                                "falta el separador tras --salida", valor)) {
      o.salida = separador(e, valor);
    } else if (opcion_con_valor(e, argc, argv, i, "--decimal",
                                "falta la marca decimal tras --decimal", valor)) {
      if (std::strcmp(valor, "coma") == 0) o.decimal = ',';
      else if (std::strcmp(valor, "punto") == 0) o.decimal = '.';
      else mal_uso(e, "marca decimal desconocida (coma o punto)", valor);
    } else if (std::strcmp(a, "-q") == 0 || std::strcmp(a, "--silencio") == 0) {
      o.silencio = true;
    } else if (opcion_con_valor(e, argc, argv, i, "--tabla",
                                "falta el nombre de la tabla tras --tabla", valor)) {
      if (std::strcmp(valor, "vaptab") != 0 && std::strcmp(valor, "liqvap") != 0)
        mal_uso(e, "tabla desconocida (vaptab o liqvap)", valor);
      o.tabla = valor;
    } else if (std::strcmp(a, "--plantilla") == 0) {
      o.plantilla = true;
    } else {
      mal_uso(e, "opción desconocida", a);
    }
  }
  if (o.tabla && o.plantilla) mal_uso(e, "--tabla y --plantilla no van juntas", nullptr);
  if (o.tabla && o.archivos) mal_uso(e, "--tabla va sola, sin archivos", nullptr);
  if (o.plantilla && o.archivos) mal_uso(e, "--plantilla va sola, sin archivos", nullptr);
  return o;
}

// A file to start from: the header and one row of each program, with the
// decimal mark of the dialect, which vaplote answers with status 0.
static void plantilla(Escritor& e) {
  const char* decimal = e.decimal == ',' ? "200,5" : "200.5";
  const char* filas[][4] = {{"programa", "presion", "propiedad", "valor"},
                            {"vaptab", "20000", "T", decimal},
                            {"liqvap", "", "hfg", "2000"}};
  for (const auto& f : filas) {
    for (int i = 0; i < 4; ++i) {
      if (i) poner(e, e.sep);
      poner_campo(e, f[i], std::strlen(f[i]));
    }
    poner(e, '\n');
  }
}

// The rows of every file named ("-" standard input), or of standard input.
// A file that cannot be opened or read is named on standard error, and the
// others are still answered.
static bool consultas(Escritor& e, const Orden& orden, char** archivos) {
  static Consultas c;
  consultas_iniciar(c, e);
  c.forzado = orden.separador;
  c.salida = orden.salida;
  c.decimal = orden.decimal;
  c.nombrar = orden.archivos > 0;
  bool buenas = true;
  for (int i = 0; i < orden.archivos; ++i) {
    const char* a = archivos[i];
    if (std::strcmp(a, "-") == 0) {
      buenas &= consultar(c, leer_entrada_estandar, nullptr, "-");
      continue;
    }
    void* f = abrir_archivo(a);
    if (!f) {
      avisar_lectura(a);
      buenas = false;
      continue;
    }
    buenas &= consultar(c, leer_archivo, f, a);
    cerrar_archivo(f);
  }
  if (!orden.archivos) buenas = consultar(c, leer_entrada_estandar, nullptr, nullptr);
  consultas_terminar(c);
  return buenas;
}

// --help and --version win wherever they stand before a "--".
static bool informar(Escritor& e, int argc, char** argv) {
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      poner(e, AYUDA, sizeof AYUDA - 1);
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      poner(e, VERSION_TEXTO, sizeof VERSION_TEXTO - 1);
      return true;
    }
  }
  return false;
}

// No trapping setup: every number is the library's, whose faults come
// back as VAPOR_FALLO, a row's message. The thread starts in the rule's
// environment only so that the library's guard has nothing to do.
int main(int argc, char** argv) {
  entrar_en_la_regla();
  Escritor& e = salida_estandar();
  argv = argumentos(argc, argv);
  int estado = 0;
  if (!informar(e, argc, argv)) {
    Orden orden = leer_orden(e, argc, argv);
    e.silencio = orden.silencio;
    if (orden.tabla || orden.plantilla) {
      // Written in the dialect forced, the comma's by default.
      e.sep = orden.salida      ? orden.salida
              : orden.separador ? orden.separador
                                : static_cast<char>(COMA);
      e.decimal = orden.decimal ? orden.decimal : e.sep == PUNTO_Y_COMA ? ',' : '.';
      empezar_salida(e);
      if (orden.plantilla) plantilla(e);
      else if (std::strcmp(orden.tabla, "vaptab") == 0) tabla_vaptab(e);
      else tabla_liqvap(e);
    } else {
      estado = consultas(e, orden, argv) ? 0 : 1;
    }
  }
  entregar(e);
  return estado;
}
