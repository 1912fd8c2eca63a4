/*
 * Connects vaplote's CSV writer and reader to the system. Rows gathered in the one static Escritor
 * go out through a_salida_estandar and messages through a_error_estandar, both handed over as
 * callbacks when salida_estandar sets it up. Input comes in blocks, from standard input or from a
 * file opened by abrir_archivo. A failed open or read leaves its errno in error_archivo, so
 * avisar_lectura has to be called before another file fails and replaces it.
 */
#include "flujos.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "aviso.h"
#include "sistema.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

static Escritor estandar;
static int error_archivo;  // errno of the last failed open or read of a file

// Resets the dialect to comma and decimal point with messages on, so a caller sets its own dialect
// and silencio afterwards.
void escritor_iniciar(Escritor& e, Entrega entrega, Entrega aviso, void* ctx) {
  salida_iniciar_cruda(e, entrega, ctx, false);
  e.aviso = aviso;
  e.sep = ',';
  e.decimal = '.';
  e.silencio = false;
}

static void linea_de_error(const char* a, const char* b, const char* c, const char* d) {
  escribir_aviso("vaplote", {a, b, c, d});
}

static void a_salida_estandar(void*, const char* p, std::size_t n) {
  if (!sistema_escribir(1, p, n)) {
    // The sink's callers expect no return after a failed delivery; _Exit ends at once, without
    // running exit handlers.
    linea_de_error("error de escritura: ", sistema_razon(), nullptr, nullptr);
    std::_Exit(1);
  }
}

static void a_error_estandar(void*, const char* texto, std::size_t n) {
  char t[AVISO_MAX];
  // The text comes with a length and no terminator; one longer than AVISO_MAX - 1 bytes is cut to
  // leave room for the zero.
  if (n > sizeof t - 1) n = sizeof t - 1;
  std::memcpy(t, texto, n);
  t[n] = '\0';
  escribir_aviso("vaplote", {t});
}

Escritor& salida_estandar() {
  sistema_iniciar();
  escritor_iniciar(estandar, a_salida_estandar, a_error_estandar, nullptr);
  // Someone typing rows at a terminal sees each answer at once.
  estandar.terminal = sistema_terminal();
  return estandar;
}

long leer_entrada_estandar(void*, unsigned char* buf, std::size_t n) {
  return sistema_leer(buf, n);
}

#ifdef _WIN32
char** argumentos(int& argc, char** argv) {
  int n = 0;
  wchar_t** w = CommandLineToArgvW(GetCommandLineW(), &n);
  // Each fallback returns the original argv with argc untouched, so the two still match; argc
  // changes only once every argument is converted.
  if (!w) return argv;
  // The extra zeroed slot keeps the list null-terminated, as argv is.
  char** a = static_cast<char**>(std::calloc(static_cast<std::size_t>(n) + 1, sizeof(char*)));
  if (!a) return argv;
  for (int i = 0; i < n; ++i) {
    int k = WideCharToMultiByte(CP_UTF8, 0, w[i], -1, nullptr, 0, nullptr, nullptr);
    a[i] = static_cast<char*>(std::malloc(k > 0 ? static_cast<std::size_t>(k) : 1));
    if (!a[i]) return argv;
    a[i][0] = '\0';
    if (k > 0) WideCharToMultiByte(CP_UTF8, 0, w[i], -1, a[i], k, nullptr, nullptr);
  }
  LocalFree(w);
  argc = n;
  return a;
}

void* abrir_archivo(const char* nombre) {
  // A name that is not valid UTF-8 gives k = 0 and is reported as ENOENT. The length -1 makes k
  // count the terminator.
  int k = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, nombre, -1, nullptr, 0);
  wchar_t* w = k > 0 ? static_cast<wchar_t*>(std::malloc(sizeof(wchar_t) * k)) : nullptr;
  std::FILE* f = nullptr;
  if (w && MultiByteToWideChar(CP_UTF8, 0, nombre, -1, w, k) > 0) f = _wfopen(w, L"rb");
  else errno = ENOENT;
  std::free(w);
  if (!f) error_archivo = errno;
  return f;
}
#else
char** argumentos(int&, char** argv) { return argv; }

void* abrir_archivo(const char* nombre) {
  std::FILE* f = std::fopen(nombre, "rb");
  if (!f) error_archivo = errno;
  return f;
}
#endif

long leer_archivo(void* archivo, unsigned char* buf, std::size_t n) {
  std::FILE* f = static_cast<std::FILE*>(archivo);
  std::size_t r = std::fread(buf, 1, n, f);
  // Zero without an error is the end of the file; -1 is a failure.
  if (r == 0 && std::ferror(f)) {
    error_archivo = errno;
    return -1;
  }
  return static_cast<long>(r);
}

void cerrar_archivo(void* archivo) { std::fclose(static_cast<std::FILE*>(archivo)); }

// Both null and "-" mean standard input, whose reason comes from sistema_razon instead of
// error_archivo.
void avisar_lectura(const char* nombre) {
  if (nombre && std::strcmp(nombre, "-") != 0)
    linea_de_error("error de lectura: ", nombre, ": ", std::strerror(error_archivo));
  else if (nombre) linea_de_error("error de lectura: -: ", sistema_razon(), nullptr, nullptr);
  else linea_de_error("error de lectura: ", sistema_razon(), nullptr, nullptr);
}
