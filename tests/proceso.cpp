#include "proceso.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

Resultado ejecutar(const std::vector<std::string>& argv,
                   const std::string& entrada) {
  int in[2], out[2], err[2];
  if (pipe(in) || pipe(out) || pipe(err)) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  fcntl(in[1], F_SETFL, O_NONBLOCK);
  Resultado r;
  std::size_t escrito = 0;
  if (entrada.empty()) close(in[1]);
  bool abierta_in = !entrada.empty(), abierta_out = true, abierta_err = true;
  while (abierta_out || abierta_err) {
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0},
                     {abierta_in ? in[1] : -1, POLLOUT, 0}};
    if (poll(fds, 3, 10000) <= 0) break;
    char buf[4096];
    for (int i = 0; i < 2; ++i) {
      if (!fds[i].revents) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n <= 0) {
        (i == 0 ? abierta_out : abierta_err) = false;
        continue;
      }
      (i == 0 ? r.salida : r.error).append(buf, n);
    }
    if (abierta_in && fds[2].revents) {
      ssize_t n = write(in[1], entrada.data() + escrito, entrada.size() - escrito);
      if (n > 0) escrito += n;
      if (n < 0 || escrito == entrada.size()) {
        close(in[1]);
        abierta_in = false;
      }
    }
  }
  if (abierta_in) close(in[1]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.estado = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
