/*
 * Serves bytes one at a time from a buffer that is refilled from the source only once every byte
 * in it has been taken. Looking and taking are separate steps, and the skipping loops are built
 * from that pair. The slow look does the refilling and filtering, and once it marks the end, later
 * looks return -1.
 */
#include "entrada.h"

#include "salida.h"

void entrada_iniciar(Entrada& in, Fuente fuente, void* ctx, Salida* eco) {
  in.fuente = fuente;
  in.ctx = ctx;
  in.eco = eco;
  in.buf = in.propio;
  in.cabe = sizeof in.propio;
  in.pos = 0;
  in.len = 0;
  in.terminada = false;
  in.saltar_linea = false;
  in.cruda = false;
  in.estado = LEIDO;
}

void entrada_iniciar_cruda(Entrada& in, Fuente fuente, void* ctx, Salida* eco,
                           unsigned char* buf, std::size_t cabe) {
  entrada_iniciar(in, fuente, ctx, eco);
  in.buf = buf;
  in.cabe = cabe;
  in.cruda = true;
}

bool entrada_leer_mas(Entrada& in) {
  if (in.terminada || in.len == in.cabe) return false;
  // The user must see every prompt before the program waits for an answer.
  if (in.eco) salida_entregar(*in.eco);
  std::size_t k = in.fuente(in.ctx, in.buf + in.len, in.cabe - in.len);
  in.len += k;
  return k != 0;
}

static bool rellenar(Entrada& in) {
  if (in.terminada) return false;
  // The caller comes here only with pos == len, so emptying the buffer loses no untaken byte and
  // makes a full one usable again.
  in.pos = 0;
  in.len = 0;
  if (!entrada_leer_mas(in)) in.terminada = true;
  return !in.terminada;
}

int entrada_mirar_despacio(Entrada& in) {
  if (in.saltar_linea) {
    // Cleared before the call: the discard looks at bytes through this same function, and would
    // recurse without end if the flag were still set.
    in.saltar_linea = false;
    entrada_descartar_linea(in);
  }
  for (;;) {
    if (in.terminada) return -1;
    if (in.pos == in.len && !rellenar(in)) return -1;
    unsigned char c = in.buf[in.pos];
    if (in.cruda) return c;
    if (c == ENTRADA_CR) {
      // A look moves pos here, and the loop goes round because the CR may have been the last byte
      // held: "\r" alone leads to a refill.
      ++in.pos;
      continue;
    }
    if (c == ENTRADA_CTRL_Z) {
      in.terminada = true;
      return -1;
    }
    return c;
  }
}

int entrada_saltar_blancos(Entrada& in) {
  int c;
  while ((c = entrada_mirar(in)) != -1 && es_blanco(c)) entrada_tomar(in);
  return c;
}

void entrada_descartar_linea(Entrada& in) {
  int c;
  while ((c = entrada_mirar(in)) != -1) {
    entrada_tomar(in);
    if (c == '\n') return;
  }
}

// A flag, not a count: two calls before the next look drop one line.
void entrada_descartar_linea_luego(Entrada& in) { in.saltar_linea = true; }

void entrada_descartar_palabra(Entrada& in) {
  int c;
  while ((c = entrada_mirar(in)) != -1 && !es_blanco(c)) entrada_tomar(in);
}

void entrada_reiniciar(Entrada& in) { in.estado = LEIDO; }

Lectura entrada_fallar(Entrada& in) {
  // This look may itself refill and wait for the source.
  in.estado = entrada_mirar(in) == -1 ? FIN : FALLO;
  return in.estado;
}
