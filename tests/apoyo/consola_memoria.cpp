/*
 * Feeds a Consola from a string and collects its output, both callbacks reaching their
 * ConsolaMemoria through ctx.
 */
#include "consola_memoria.h"

#include <cstring>

static std::size_t fuente(void* ctx, unsigned char* buf, std::size_t n) {
  auto& m = *static_cast<ConsolaMemoria*>(ctx);
  ++m.lecturas;
  std::size_t resto = m.entrada.size() - m.leido;
  // Tested before this call can set agotada, so the read that first returns 0 is not counted.
  if (m.agotada) ++m.lecturas_tras_fin;
  if (m.por_lineas) {
    std::size_t fin = m.entrada.find('\n', m.leido);
    if (fin != std::string::npos) resto = fin + 1 - m.leido;
  }
  if (m.trozo != 0 && resto > m.trozo) resto = m.trozo;
  std::size_t k = resto < n ? resto : n;
  if (k == 0) m.agotada = true;
  std::memcpy(buf, m.entrada.data() + m.leido, k);
  m.leido += k;
  return k;
}

static void sumidero(void* ctx, const char* p, std::size_t n) {
  auto& m = *static_cast<ConsolaMemoria*>(ctx);
  ++m.entregas;
  m.salida.append(p, n);
}

ConsolaMemoria::ConsolaMemoria(std::string e, bool lineas, bool terminal, std::size_t t)
    : entrada(std::move(e)), por_lineas(lineas), trozo(t) {
  // The callbacks receive this as ctx, so the object must stay at one address while consola is
  // used.
  consola_iniciar(consola, fuente, this, sumidero, this, terminal);
}
