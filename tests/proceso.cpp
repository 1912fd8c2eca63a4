/*
 * Runs programs as child processes over three pipes and gathers what they write. lanzar forks and
 * executes for both entry points. ejecutar feeds the input and drains both outputs in one poll
 * loop, while conversar hands over one piece at a time, watching through /proc for the child to
 * block. Both close their pipe ends before esperar_fin, which waits without a time limit.
 */
#include "proceso.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

namespace {

struct Hijo {
  pid_t pid = -1;
  int entrada = -1, salida = -1, error = -1;  // the parent's ends
};

// The test process must survive a child that stops reading, and the child
// must not inherit that.
struct IgnorarSigpipe {
  IgnorarSigpipe() { std::signal(SIGPIPE, SIG_IGN); }
} ignorar_sigpipe;

Hijo lanzar(const std::vector<std::string>& argv, const std::function<void()>& preparar) {
  int in[2], out[2], err[2];
  Hijo h;
  if (pipe(in) || pipe(out) || pipe(err)) return h;
  h.pid = fork();
  if (h.pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // The copies on 0, 1 and 2 remain. A child that kept in[1] would hold its own input open and
    // never see its end.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    // An ignored signal stays ignored across execv, so the default must be restored here.
    std::signal(SIGPIPE, SIG_DFL);
    if (preparar) preparar();
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only if execv fails; _exit leaves the parent's buffered output and exit handlers
    // alone.
    _exit(127);
  }
  // While the parent held a write end of the outputs, its reads could never see their end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  h.entrada = in[1];
  h.salida = out[0];
  h.error = err[0];
  return h;
}

int esperar_fin(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

Resultado ejecutar(const std::vector<std::string>& argv, const std::string& entrada,
                   const Opciones& opciones) {
  Hijo h = lanzar(argv, opciones.preparar);
  if (h.pid <= 0) return {};
  // POLLOUT promises only some room. A blocking write of all the rest could wait on a child that
  // is itself waiting for its output to be read.
  fcntl(h.entrada, F_SETFL, O_NONBLOCK);
  Resultado r;
  std::size_t escrito = 0;
  if (entrada.empty()) close(h.entrada);
  bool abierta_in = !entrada.empty(), abierta_out = true, abierta_err = true;
  auto inicio = std::chrono::steady_clock::now();
  auto pasado = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now() - inicio)
        .count();
  };
  while (abierta_out || abierta_err) {
    bool leer = pasado() >= opciones.pausa_salida_ms;
    bool escribir = abierta_in && pasado() >= opciones.pausa_entrada_ms;
    // poll skips a negative descriptor, which is how a paused side is left out.
    pollfd fds[3] = {{leer ? h.salida : -1, POLLIN, 0},
                     {leer ? h.error : -1, POLLIN, 0},
                     {escribir ? h.entrada : -1, POLLOUT, 0}};
    // While one side pauses, wake often to see whether the pause is over.
    bool en_pausa = !leer || (abierta_in && !escribir);
    int listos = poll(fds, 3, en_pausa ? 10 : 10000);
    if (listos < 0 || (listos == 0 && !en_pausa)) break;
    char buf[4096];
    for (int i = 0; i < 2; ++i) {
      // A hang-up counts too: read still returns what is left in the pipe, then 0.
      if (!fds[i].revents) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n <= 0) {
        (i == 0 ? abierta_out : abierta_err) = false;
        fds[i].fd = -1;
        continue;
      }
      (i == 0 ? r.salida : r.error).append(buf, n);
    }
    if (abierta_in && fds[2].revents) {
      ssize_t n = write(h.entrada, entrada.data() + escrito, entrada.size() - escrito);
      if (n > 0) escrito += n;
      // With SIGPIPE ignored, writing to a child that has closed its input fails here, and escrito
      // keeps the count accepted until then.
      if (n < 0 || escrito == entrada.size()) {
        close(h.entrada);
        abierta_in = false;
      }
    }
  }
  if (abierta_in) close(h.entrada);
  close(h.salida);
  close(h.error);
  r.estado = esperar_fin(h.pid);
  r.entrada_tomada = escrito;
  return r;
}

namespace {

// True while the child sleeps in a read of its standard input.
bool leyendo_entrada(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/syscall");
  long numero = -1;
  std::string fd;
  f >> numero >> fd;
  // A blocked child shows the call's number and its arguments in hexadecimal, on x86-64 "0 0x0
  // ..." for this read. A running one shows a word instead, so the extraction fails and f is
  // false.
  return f && numero == SYS_read && fd == "0x0";
}

// Bytes written to the child and not yet taken by it.
int pendientes(int fd) {
  int n = 0;
  return ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
}

// Everything the child has delivered so far; false once it has closed.
bool vaciar(int fd, std::string& a) {
  char buf[4096];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      a.append(buf, n);
      continue;
    }
    return n < 0 && errno == EAGAIN;
  }
}

}  // namespace

Conversacion conversar(const std::vector<std::string>& argv,
                       const std::vector<std::string>& trozos) {
  Conversacion c;
  Hijo h = lanzar(argv, nullptr);
  if (h.pid <= 0) return c;
  // Standard error is not collected here; a program that writes to it is sent SIGPIPE.
  close(h.error);
  fcntl(h.salida, F_SETFL, O_NONBLOCK);
  bool abierta = true;
  for (const std::string& t : trozos) {
    // Wait until the last piece is taken and the program sleeps in a read.
    auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The order matters: asked the other way round, the child could be seen asleep before it woke
    // for the last piece, and the pipe found empty just after, while it was still working on that
    // piece.
    while (abierta && (pendientes(h.entrada) != 0 || !leyendo_entrada(h.pid))) {
      // Draining during the wait keeps a full output pipe from blocking the child.
      abierta = vaciar(h.salida, c.salida);
      if (std::chrono::steady_clock::now() > limite) {
        c.a_tiempo = false;
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    if (!abierta || !c.a_tiempo) break;
    // Output may have arrived since the last drain; it must be in before the length of this wait
    // is recorded.
    abierta = vaciar(h.salida, c.salida);
    c.esperas.push_back(c.salida.size());
    if (write(h.entrada, t.data(), t.size()) != static_cast<ssize_t>(t.size())) break;
  }
  close(h.entrada);
  // With blocking reads vaciar no longer returns at EAGAIN, so the empty loop below collects
  // everything up to the close.
  fcntl(h.salida, F_SETFL, 0);
  while (vaciar(h.salida, c.salida)) {
  }
  close(h.salida);
  c.estado = esperar_fin(h.pid);
  return c;
}
