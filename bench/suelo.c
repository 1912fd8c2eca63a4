/* The floor of the speed comparison: what it costs only to move the bytes
 * of a session. It reads all of its standard input, 4 KiB at a time, and
 * writes to its standard output the bytes of the file it is given (the
 * output that vaptab or liqvap gives for that input), 4 KiB at a time,
 * one write after each read while both last.
 *
 *     suelo SALIDA < entrada > /dev/null
 *
 * Any failure to read or write ends it with status 1 and a message. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

enum { BLOQUE = 4096 };

static int fallo(const char* que) {
  perror(que);
  return 1;
}

/* Writes all n bytes of p; 0 when they all went out. */
static int escribir_todo(const char* p, size_t n) {
  while (n > 0) {
    ssize_t r = write(1, p, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return -1;
    p += r;
    n -= (size_t)r;
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: suelo SALIDA < entrada\n");
    return 2;
  }
  int fd = open(argv[1], O_RDONLY);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) return fallo(argv[1]);
  size_t total = (size_t)st.st_size, hecho = 0;
  const char* salida = "";
  if (total > 0) {
    /* Mapped, not read: the pages come in only when a reader of the
     * output touches them (/dev/null never does), so that the floor costs
     * the system calls and nothing of its own way of holding the bytes,
     * which the programs, making theirs in a small buffer, do not pay. */
    void* m = mmap(NULL, total, PROT_READ, MAP_PRIVATE, fd, 0);
    if (m == MAP_FAILED) return fallo(argv[1]);
    salida = m;
  }
  static char entrada[BLOQUE];
  int leyendo = 1;
  while (leyendo || hecho < total) {
    if (leyendo) {
      ssize_t r = read(0, entrada, sizeof entrada);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return fallo("stdin");
      leyendo = r > 0;
    }
    size_t n = total - hecho < BLOQUE ? total - hecho : BLOQUE;
    if (n > 0 && escribir_todo(salida + hecho, n) != 0) return fallo("stdout");
    hecho += n;
  }
  return 0;
}
