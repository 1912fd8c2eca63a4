#include "dialogo.h"

#include "escribir_real.h"

// The rest of a line that held a bad answer is no answer to what follows.
// It is dropped when the next answer is read, after the repeat question is
// out: the program never waits for the end of that line without a prompt.
static Paso rechazar(Consola& c, const Texto& mensaje) {
  escribir(c, mensaje);
  entrada_reiniciar(c.entrada);
  entrada_descartar_linea_luego(c.entrada);
  return CORTA;
}

static Paso tras_fallo(Consola& c, Lectura r) {
  return r == FIN ? TERMINA : rechazar(c, TEXTO("\n\t DATO NO VALIDO"));
}

Paso pedir_real(Consola& c, float& x) {
  Lectura r = leer_real(c, x);
  return r == LEIDO ? SIGUE : tras_fallo(c, r);
}

Paso pedir_seleccion(Consola& c, int mayor, int& sel) {
  short s = 0;
  Lectura r = leer_entero(c, s);
  if (r != LEIDO) return tras_fallo(c, r);
  if (s < 1 || s > mayor) return rechazar(c, TEXTO("\n\t SELECCION NO VALIDA"));
  sel = s;
  return SIGUE;
}

bool pedir_otra(Consola& c, const Texto& pregunta, char& resp) {
  escribir(c, pregunta);
  if (leer_caracter(c, resp) != LEIDO) return false;
  entrada_descartar_palabra(c.entrada);
  return resp == 's' || resp == 'S';
}

void escribir_resultado(Consola& c, const Texto etiqueta[], const float valor[],
                        const Texto unidad[], int n) {
  // To a file or pipe, in one run when the buffer holds the block with the
  // room that each piece alone would ask for: then no piece would have
  // delivered the buffer either, and the deliveries stay where they were.
  std::size_t maximo = 0;
  for (int k = 0; k < n; ++k)
    maximo += etiqueta[k].largo_crlf + unidad[k].largo_crlf + 2 * TEXTO_RELLENO +
              TEXTO_REAL_MAX;
  if (char* const inicio = salida_espacio(c.salida, maximo)) {
    char* d = inicio;
    for (int k = 0; k < n; ++k) {
      d = copiar_crlf(d, etiqueta[k]);
      d += texto_real(valor[k], d);
      d = copiar_crlf(d, unidad[k]);
    }
    salida_ocupar(c.salida, static_cast<std::size_t>(d - inicio));
    return;
  }
  for (int k = 0; k < n; ++k) {
    escribir(c, etiqueta[k]);
    escribir_real(c, valor[k]);
    escribir(c, unidad[k]);
  }
}

void repetir(Consola& c, Consulta consulta, const Texto& pregunta, char& resp) {
  resp = 's';
  while (resp == 's' || resp == 'S') {
    if (!consulta(c)) return;
    if (!pedir_otra(c, pregunta, resp)) return;
  }
}
