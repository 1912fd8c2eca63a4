// The programs themselves, as a user runs them: a session piped in gives
// the expected bytes, nothing on standard error and exit status 0; a
// stream that fails ends the program at once with one line on standard
// error and status 1; a stream that is merely not ready is waited for.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "consola_memoria.h"
#include "fixture.h"
#include "proceso.h"
#include "vaptab.h"

static std::string fixture(const char* nombre, const char* extension) {
  return leer_fixture(std::string(nombre) + extension);
}

TEST(Proceso, SesionPorTuberia) {
  const struct {
    const char* programa;
    const char* fixture;
  } casos[] = {{VAPTAB, "vaptab_ejemplos"}, {LIQVAP, "liqvap_ejemplos"}};
  for (const auto& c : casos) {
    Resultado r = ejecutar({c.programa}, fixture(c.fixture, ".in"));
    EXPECT_EQ(r.estado, 0) << c.programa;
    EXPECT_EQ(r.error, "") << c.programa;
    EXPECT_TRUE(r.salida == fixture(c.fixture, ".out")) << c.programa << ": output differs";
  }
}

// Lookups enough for megabytes of output: far more than any buffer or pipe.
static std::string muchas_consultas(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "20000 1 200 s\n";
  return s + "6000 1 100 n\n";
}

static void salida_a(const char* ruta, int flags) {
  int fd = open(ruta, flags, 0600);
  dup2(fd, 1);
  close(fd);
}

TEST(Proceso, FlujoQueFalla) {
  const std::string prompt = "R.M.T.L.\r\n\r\n\t PRESION [Pa]: ";
  const std::string grande = muchas_consultas(26000);
  const struct {
    const char* caso;
    const char* programa;
    std::function<void()> preparar;
    const char* que;
    int error;
    std::string salida;  // what reaches the pipe of standard output
  } casos[] = {
      {"stdout /dev/full", "vaptab", [] { salida_a("/dev/full", O_WRONLY); }, "escritura",
       ENOSPC, ""},
      {"stdout closed", "liqvap", [] { close(1); }, "escritura", EBADF, ""},
      {"file size limit", "vaptab",
       [] {
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit l = {4096, 4096};
         setrlimit(RLIMIT_FSIZE, &l);
         char ruta[] = "/tmp/salida-XXXXXX";
         int fd = mkstemp(ruta);
         unlink(ruta);
         dup2(fd, 1);
         close(fd);
       },
       "escritura", EFBIG, ""},
      {"reader gone, SIGPIPE ignored", "vaptab",
       [] {
         std::signal(SIGPIPE, SIG_IGN);
         int p[2];
         if (pipe(p) == 0) dup2(p[1], 1), close(p[0]), close(p[1]);
       },
       "escritura", EPIPE, ""},
      {"stdin closed", "vaptab", [] { close(0); }, "lectura", EBADF, prompt},
      {"stdin a directory", "vaptab",
       [] {
         int fd = open("/", O_RDONLY | O_DIRECTORY);
         dup2(fd, 0);
         close(fd);
       },
       "lectura", EISDIR, prompt},
  };
  for (const auto& c : casos) {
    std::string programa = std::strcmp(c.programa, "vaptab") == 0 ? VAPTAB : LIQVAP;
    Opciones o;
    o.preparar = c.preparar;
    Resultado r = ejecutar({programa}, grande, o);
    EXPECT_EQ(r.estado, 1) << c.caso;
    EXPECT_EQ(r.error, std::string(c.programa) + ": error de " + c.que + ": " +
                           std::strerror(c.error) + "\r\n")
        << c.caso;
    EXPECT_EQ(r.salida, c.salida) << c.caso;
    // Stopped at once, not after running through all of its input.
    EXPECT_LT(r.entrada_tomada, grande.size()) << c.caso;
  }
}

// What the program writes for this input, from its cycle on a console in
// memory.
static std::string esperado_vaptab(const std::string& entrada) {
  ConsolaMemoria m(entrada);
  vaptab::ciclo(m.consola);
  salida_entregar(m.consola.salida);
  return m.salida;
}

// A descriptor in non-blocking mode that is not ready is neither the end
// nor an error: megabytes of output through a reader that starts late, and
// input that arrives only after the program has first tried to read.
TEST(Proceso, FlujosNoBloqueantes) {
  const struct {
    const char* caso;
    int fd;
    std::string entrada;
    int pausa_entrada_ms, pausa_salida_ms;
  } casos[] = {
      {"stdout", 1, muchas_consultas(26000), 0, 300},
      {"stdin", 0, fixture("vaptab_ejemplos", ".in"), 300, 0},
  };
  for (const auto& c : casos) {
    Opciones o;
    int fd = c.fd;
    o.preparar = [fd] { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); };
    o.pausa_entrada_ms = c.pausa_entrada_ms;
    o.pausa_salida_ms = c.pausa_salida_ms;
    Resultado r = ejecutar({VAPTAB}, c.entrada, o);
    EXPECT_EQ(r.estado, 0) << c.caso;
    EXPECT_EQ(r.error, "") << c.caso;
    std::string esperado = esperado_vaptab(c.entrada);
    EXPECT_EQ(r.salida.size(), esperado.size()) << c.caso;
    EXPECT_TRUE(r.salida == esperado) << c.caso << ": output differs";
  }
}
