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
    "Uso: vaplote [ARCHIVO]...\n"
    "  o: vaplote --tabla vaptab|liqvap\n"
    "Hace las consultas de vaptab y liqvap de un CSV, una por fila, y escribe\n"
    "en CSV cada estado con los números exactos que dan los programas.\n"
    "\n"
    "Lee los ARCHIVOs, uno tras otro, o la entrada estándar si no hay ninguno\n"
    "o el ARCHIVO es -. Cada fila es programa,presion,propiedad,valor:\n"
    "  vaptab,20000,T,200      presión en Pa; propiedad T, v, u, h, s o 1 a 5\n"
    "  liqvap,,hfg,2000        sin presión; T, P, vf, vg, uf, ug, hf, hfg, hg,\n"
    "                          sf, sg o 1 a 11\n"
    "Una primera fila que empiece por \"programa\" es la cabecera y se salta.\n"
    "La salida, en UTF-8, repite los cuatro campos, da las propiedades del\n"
    "estado y, en la última columna, el mensaje del programa cuando no hay\n"
    "estado, o qué tiene de malo la fila.\n"
    "\n"
    "  --tabla vaptab   la tabla de vapor sobrecalentado, un estado por fila\n"
    "  --tabla liqvap   la tabla de saturación, un estado por fila\n"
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

static bool leer_todo(Escritor& e, LeerBytes leer, void* ctx, const char* nombre,
                      Registro& r) {
  static Lector l;
  lector_iniciar(l, leer, ctx);
  bool buenas = true;
  bool primero = true;
  while (leer_registro(l, r)) {
    bool cabecera = primero && es_cabecera(r);
    primero = false;
    if (!cabecera && !responder(e, r, nombre)) buenas = false;
    if (e.terminal) entregar(e);
  }
  if (l.error) fallar_lectura(e, nombre);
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

// "--tabla NAME" or "--tabla=NAME", alone on the line.
static void tabla(Escritor& e, int argc, char** argv) {
  const char* cual = nullptr;
  if (std::strcmp(argv[1], "--tabla") == 0) {
    if (argc < 3) mal_uso(e, "falta el nombre de la tabla tras --tabla", nullptr);
    cual = argv[2];
    if (argc > 3) mal_uso(e, "sobra", argv[3]);
  } else if (argv[1][7] == '=') {
    cual = argv[1] + 8;
    if (argc > 2) mal_uso(e, "sobra", argv[2]);
  } else {
    mal_uso(e, "opción desconocida", argv[1]);
  }
  if (std::strcmp(cual, "vaptab") == 0) tabla_vaptab(e);
  else if (std::strcmp(cual, "liqvap") == 0) tabla_liqvap(e);
  else mal_uso(e, "tabla desconocida (vaptab o liqvap)", cual);
}

// Every option is checked before the first row is answered, so that a
// mistyped option never leaves half an output behind.
static void sin_opciones_de_mas(Escritor& e, int argc, char** argv) {
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    const char* a = argv[i];
    if (a[0] != '-' || a[1] == '\0') continue;
    if (std::strncmp(a, "--tabla", 7) == 0) mal_uso(e, "--tabla va sola, sin archivos", nullptr);
    mal_uso(e, "opción desconocida", a);
  }
}

// The rows of every file named ("-" standard input), or of standard input.
static bool consultas(Escritor& e, int argc, char** argv) {
  Registro r;
  registro_iniciar(r);
  escribir_cabecera(e);
  if (e.terminal) entregar(e);
  bool buenas = true;
  bool archivos = false;
  bool nombres = false;  // past "--": every argument is a file
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!nombres && std::strcmp(a, "--") == 0) {
      nombres = true;
      continue;
    }
    archivos = true;
    if (std::strcmp(a, "-") == 0) {
      buenas &= leer_todo(e, leer_entrada_estandar, nullptr, nullptr, r);
      continue;
    }
    void* f = abrir_archivo(a);
    if (!f) fallar_lectura(e, a);
    buenas &= leer_todo(e, leer_archivo, f, a, r);
    cerrar_archivo(f);
  }
  if (!archivos) buenas = leer_todo(e, leer_entrada_estandar, nullptr, nullptr, r);
  registro_liberar(r);
  return buenas;
}

int main(int argc, char** argv) {
  fpu_preparar();
  Escritor& e = salida_estandar();
  int estado = 0;
  if (informar(e, argc, argv)) {
    estado = 0;
  } else if (argc > 1 && std::strncmp(argv[1], "--tabla", 7) == 0) {
    tabla(e, argc, argv);
  } else {
    sin_opciones_de_mas(e, argc, argv);
    estado = consultas(e, argc, argv) ? 0 : 1;
  }
  entregar(e);
  return estado;
}
