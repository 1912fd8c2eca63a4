// vaplote: many lookups of vaptab and liqvap from CSV, one a row, with the
// programs' own numbers; or their built-in tables as CSV.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "csv.h"
#include "fila.h"
#include "flujos.h"
#include "fpu.h"
#include "tablas.h"

#ifndef VERSION
#define VERSION "?"
#endif

static const char AYUDA[] =
    "Uso: vaplote [--separador SEP] [ARCHIVO]...\n"
    "  o: vaplote [--separador SEP] --tabla vaptab|liqvap\n"
    "  o: vaplote [--separador SEP] --plantilla\n"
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
    "La primera línea decide el separador: con punto y coma (la hoja de\n"
    "cálculo en español), los números llevan coma decimal: 200,5, y un punto\n"
    "no vale; con comas o tabuladores, punto decimal: 200.5, y una coma no\n"
    "vale. Entrada en UTF-8, con o sin BOM, o UTF-16 con BOM.\n"
    "\n"
    "La salida, en UTF-8 y en el separador de la primera entrada, repite los\n"
    "campos, da las propiedades del estado y, en la columna mensaje, el\n"
    "mensaje del programa cuando no hay estado, o qué tiene de malo la fila.\n"
    "\n"
    "  --separador coma|punto-y-coma|tab\n"
    "                   el separador de la entrada y de la salida\n"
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
    "vaplote (vaptab-liqvap) " VERSION "\n"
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
// so that a mistyped option never leaves half an output behind.
struct Orden {
  char separador = 0;           // forced by --separador, or 0
  const char* tabla = nullptr;  // --tabla's
  bool plantilla = false;
  bool archivos = false;        // files (or "-") named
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

static Orden leer_orden(Escritor& e, int argc, char** argv) {
  Orden o;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* valor = nullptr;
    if (std::strcmp(a, "--") == 0) {
      o.archivos |= i + 1 < argc;
      break;
    }
    if (a[0] != '-' || a[1] == '\0') {
      o.archivos = true;
    } else if (opcion_con_valor(e, argc, argv, i, "--separador",
                                "falta el separador tras --separador", valor)) {
      if (std::strcmp(valor, "coma") == 0) o.separador = COMA;
      else if (std::strcmp(valor, "punto-y-coma") == 0) o.separador = PUNTO_Y_COMA;
      else if (std::strcmp(valor, "tab") == 0) o.separador = TABULADOR;
      else mal_uso(e, "separador desconocido (coma, punto-y-coma o tab)", valor);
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
  const char s = e.sep;
  const char* decimal = s == PUNTO_Y_COMA ? "200,5" : "200.5";
  const char* filas[][4] = {{"programa", "presion", "propiedad", "valor"},
                            {"vaptab", "20000", "T", decimal},
                            {"liqvap", "", "hfg", "2000"}};
  for (const auto& f : filas) {
    for (int i = 0; i < 4; ++i) {
      if (i) poner(e, s);
      poner(e, f[i], std::strlen(f[i]));
    }
    poner(e, '\n');
  }
}

// The reading of every input: before it waits for more bytes, everything
// answered so far goes out, so that a script that writes one row can read
// its answer.
struct Consultas {
  Escritor* e;
  char forzado;
  bool cabecera;  // the output's header is written
  bool nombrar;   // messages name the input ("-" for standard input)
  Registro r;
};

struct Fuente {
  Escritor* e;
  LeerBytes leer;
  void* ctx;
};

static long leer_tras_entregar(void* ctx, unsigned char* buf, std::size_t n) {
  Fuente& f = *static_cast<Fuente*>(ctx);
  entregar(*f.e);
  return f.leer(f.ctx, buf, n);
}

// The output's header comes with the first input's first record: its
// dialect, and the names of its further columns.
static void cabecera(Consultas& c, const Lector& l, const Registro* primero) {
  if (c.cabecera) return;
  c.cabecera = true;
  c.e->sep = l.sep;
  empezar_salida(*c.e);
  escribir_cabecera(*c.e, primero);
}

// The rows of one input; false when one was bad, or it could not be read.
static bool leer_todo(Consultas& c, LeerBytes leer, void* ctx, const char* nombre) {
  Escritor& e = *c.e;
  static Lector l;
  Fuente f = {&e, leer, ctx};
  lector_iniciar(l, leer_tras_entregar, &f, c.forzado);
  Origen o = {c.nombrar ? nombre : nullptr, l.sep, c.forzado != 0};
  bool buenas = true;
  bool primero = true;
  while (leer_registro(l, c.r)) {
    cabecera(c, l, &c.r);
    bool es_cab = primero && es_cabecera(c.r);
    primero = false;
    if (!es_cab && !responder(e, c.r, o)) buenas = false;
    if (e.terminal) entregar(e);
  }
  cabecera(c, l, nullptr);
  if (l.error) {
    avisar_lectura(nombre);
    return false;
  }
  return buenas;
}

// The rows of every file named ("-" standard input), or of standard input.
// A file that cannot be opened or read is named on standard error, and the
// others are still answered.
static bool consultas(Escritor& e, const Orden& orden, int argc, char** argv) {
  Consultas c;
  c.e = &e;
  c.forzado = orden.separador;
  c.cabecera = false;
  c.nombrar = orden.archivos;
  registro_iniciar(c.r);
  bool buenas = true;
  bool nombres = false;  // past "--": every argument is a file
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!nombres && std::strcmp(a, "--") == 0) {
      nombres = true;
      continue;
    }
    if (!nombres && a[0] == '-' && a[1] != '\0') {  // an option, and its value
      if ((std::strcmp(a, "--separador") == 0 || std::strcmp(a, "--tabla") == 0)) ++i;
      continue;
    }
    if (std::strcmp(a, "-") == 0) {
      buenas &= leer_todo(c, leer_entrada_estandar, nullptr, "-");
      continue;
    }
    void* f = abrir_archivo(a);
    if (!f) {
      avisar_lectura(a);
      buenas = false;
      continue;
    }
    buenas &= leer_todo(c, leer_archivo, f, a);
    cerrar_archivo(f);
  }
  if (!orden.archivos) buenas = leer_todo(c, leer_entrada_estandar, nullptr, nullptr);
  if (!c.cabecera) {
    // Nothing could be read: the header still says what the output is.
    e.sep = c.forzado ? c.forzado : static_cast<char>(COMA);
    empezar_salida(e);
    escribir_cabecera(e, nullptr);
  }
  registro_liberar(c.r);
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

int main(int argc, char** argv) {
  fpu_preparar();
  Escritor& e = salida_estandar();
  int estado = 0;
  if (!informar(e, argc, argv)) {
    Orden orden = leer_orden(e, argc, argv);
    if (orden.tabla || orden.plantilla) {
      // Written in the dialect forced, the comma's by default.
      e.sep = orden.separador ? orden.separador : static_cast<char>(COMA);
      empezar_salida(e);
      if (orden.plantilla) plantilla(e);
      else if (std::strcmp(orden.tabla, "vaptab") == 0) tabla_vaptab(e);
      else tabla_liqvap(e);
    } else {
      estado = consultas(e, orden, argc, argv) ? 0 : 1;
    }
  }
  entregar(e);
  return estado;
}
