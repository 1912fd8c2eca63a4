// The software x87 arithmetic against the x87, bit for bit and flag for
// flag, on N generated cases per operation, split over several processes
// (the software's exception flags are one global, so no threads).
//
//   diferencial_ext80 --casos N --semilla S [--op NAME]... [--procesos P] [--todos]
//
// With --todos, de_float and de_entero take every one of their 2^32 inputs
// instead of N random ones. Prints per operation the cases run and the
// mismatches, with the first mismatch in hex; exits 1 on any mismatch, 2 on
// a bad command line.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "casos_ext80.h"

using namespace casos_ext80;

namespace {

// What one process sends back for one operation.
struct Cuenta {
  unsigned long long casos, discrepancias;
  char primera[240];
};

void uso() {
  std::fprintf(
      stderr,
      "usage: diferencial_ext80 --casos N --semilla S [--op NAME]... [--procesos P] [--todos]\n"
      "operations:");
  for (int i = 0; i < OPERACIONES; ++i) std::fprintf(stderr, " %s", nombre[i]);
  std::fprintf(stderr, "\n");
  std::exit(2);
}

bool numero(const char* s, unsigned long long& n) {
  char* fin;
  if (!*s) return false;
  n = std::strtoull(s, &fin, 10);
  return *fin == 0;
}

// The share of process p: its cases of each operation, from its own stream.
void trabajar(const std::vector<Operacion>& ops, unsigned long long casos,
              unsigned long long semilla, bool todos, int p, int procesos, int salida) {
  for (Operacion op : ops) {
    Cuenta c{};
    auto comprobar = [&c](const Caso& k) {
      Resultado hw = por_hardware(k), sw = por_software(k);
      if (!(hw == sw) && c.discrepancias++ == 0)
        std::snprintf(c.primera, sizeof c.primera, "%s", describir(k, hw, sw).c_str());
    };
    if (todos && (op == DE_FLOAT || op == DE_ENTERO)) {
      for (std::uint64_t bits = std::uint64_t(p); bits < (1ull << 32);
           bits += unsigned(procesos)) {
        comprobar(Caso{op, {}, {}, bits});
        ++c.casos;
      }
    } else {
      c.casos = casos / procesos + (static_cast<unsigned long long>(p) < casos % procesos);
      Generador g(semilla * 0x100000001B3ull + unsigned(op) * 1000003ull + unsigned(p));
      for (unsigned long long i = 0; i < c.casos; ++i) comprobar(g.caso(op));
    }
    const char* b = reinterpret_cast<const char*>(&c);
    for (std::size_t hecho = 0; hecho < sizeof c;) {
      ssize_t n = write(salida, b + hecho, sizeof c - hecho);
      if (n <= 0) std::_Exit(3);
      hecho += std::size_t(n);
    }
  }
  std::_Exit(0);
}

bool leer_todo(int fd, void* destino, std::size_t n) {
  char* b = static_cast<char*>(destino);
  while (n) {
    ssize_t r = read(fd, b, n);
    if (r <= 0) return false;
    b += r;
    n -= std::size_t(r);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long casos = 0, semilla = 0, procesos = 8;
  bool hay_casos = false, hay_semilla = false, todos = false;
  std::vector<Operacion> ops;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--todos") {
      todos = true;
      continue;
    }
    if (i + 1 >= argc) uso();
    const char* v = argv[++i];
    if (a == "--casos" && numero(v, casos)) hay_casos = true;
    else if (a == "--semilla" && numero(v, semilla)) hay_semilla = true;
    else if (a == "--procesos" && numero(v, procesos) && procesos >= 1 && procesos <= 256) {
    } else if (a == "--op" && operacion(v) != OPERACIONES) ops.push_back(operacion(v));
    else uso();
  }
  if (!hay_casos || !hay_semilla) uso();
  if (ops.empty())
    for (int i = 0; i < OPERACIONES; ++i) ops.push_back(Operacion(i));

  auto inicio = std::chrono::steady_clock::now();
  std::fflush(stdout);
  std::vector<int> tubos;
  std::vector<pid_t> hijos;
  for (int p = 0; p < int(procesos); ++p) {
    int t[2];
    if (pipe(t) != 0) {
      std::perror("pipe");
      return 3;
    }
    pid_t h = fork();
    if (h < 0) {
      std::perror("fork");
      return 3;
    }
    if (h == 0) {
      close(t[0]);
      trabajar(ops, casos, semilla, todos, p, int(procesos), t[1]);
    }
    close(t[1]);
    tubos.push_back(t[0]);
    hijos.push_back(h);
  }

  std::vector<Cuenta> total(ops.size(), Cuenta{});
  bool completo = true;
  for (std::size_t p = 0; p < tubos.size(); ++p) {
    for (std::size_t j = 0; j < ops.size(); ++j) {
      Cuenta c;
      if (!leer_todo(tubos[p], &c, sizeof c)) {
        completo = false;
        break;
      }
      total[j].casos += c.casos;
      if (c.discrepancias && !total[j].discrepancias)
        std::memcpy(total[j].primera, c.primera, sizeof c.primera);
      total[j].discrepancias += c.discrepancias;
    }
    close(tubos[p]);
  }
  for (pid_t h : hijos) {
    int estado;
    if (waitpid(h, &estado, 0) != h || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
      completo = false;
  }
  double segundos =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();

  unsigned long long suma = 0, malas = 0;
  for (std::size_t j = 0; j < ops.size(); ++j) {
    std::printf("%-12s %12llu cases %10llu mismatches\n", nombre[ops[j]], total[j].casos,
                total[j].discrepancias);
    if (total[j].discrepancias) std::printf("  first: %s\n", total[j].primera);
    suma += total[j].casos;
    malas += total[j].discrepancias;
  }
  std::printf("total        %12llu cases %10llu mismatches, %.1f s, %llu processes\n", suma,
              malas, segundos, procesos);
  if (!completo) {
    std::printf("a process did not finish: the counts are incomplete\n");
    return 3;
  }
  return malas ? 1 : 0;
}
