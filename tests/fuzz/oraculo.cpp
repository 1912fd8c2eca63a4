/*
 * Replays a finished dialogue against a model, cycle by cycle. comprobar_dialogo gives the cycle
 * function a copy of the reader and an empty SalidaRef; the function reads its answers through
 * LectorRef and appends the bytes it expects, which are then matched with the program's output at
 * pos. On a match the reader and pos move on together; if no choice of doubtful floats matches,
 * discrepancia prints both texts and aborts.
 */
#include "oraculo.h"

#include <cstdio>
#include <cstdlib>

#include "exacto.h"
#include "referencia.h"
#include "texto_ref.h"

Lectura LectorRef::real(float& x) {
  LecturaRef r = ref_real(*s, i);
  i = r.fin;
  if (r.estado != LEIDO) return r.estado;
  x = r.real;
  // The counter moves just for doubtful numbers, so with eleccion 2 the first one keeps real and
  // the second takes otra.
  if (r.otra != r.real && ((eleccion >> dudosas++) & 1)) x = r.otra;
  return LEIDO;
}

Lectura LectorRef::entero(short& x) {
  LecturaRef r = ref_entero(*s, i);
  i = r.fin;
  if (r.estado == LEIDO) x = r.entero;
  return r.estado;
}

static bool blanco(char c) { return c == ' ' || (c >= 9 && c <= 13); }

Lectura LectorRef::caracter(char& c) {
  while (i < s->size() && blanco((*s)[i])) ++i;
  if (i >= s->size()) return FIN;
  c = (*s)[i++];
  return LEIDO;
}

void LectorRef::descartar_linea() {
  while (i < s->size() && (*s)[i++] != '\n') {
  }
}

void LectorRef::descartar_palabra() {
  while (i < s->size() && !blanco((*s)[i])) ++i;
}

void SalidaRef::texto(const char* t) {
  for (; *t; ++t) {
    // Unsigned, because a signed char holding 0xF8 is negative and would match none of the codes
    // below.
    unsigned char c = static_cast<unsigned char>(*t);
    if (c == '\n') bytes += terminal ? "\n" : "\r\n";
    else if (terminal && c == 0xF8) bytes += "\xC2\xB0";
    else if (terminal && c == 0xAD) bytes += "\xC2\xA1";
    else if (terminal && c == 0xA8) bytes += "\xC2\xBF";
    else bytes += static_cast<char>(c);
  }
}

void SalidaRef::real(float x) { bytes += ref_texto(x); }

// The clear sequence spelt out here, not taken from common/ansi.h: the
// oracle states the bytes it expects on its own.
void SalidaRef::borrar() {
  if (terminal) bytes += "\x1B[H\x1B[2J";
}

float interpolar_ref(float y0, float y1, float x0, float x1, float x) {
  const Formato& E = EXTENDIDO;
  Exacto Y0 = exacto_de_float(y0), X0 = exacto_de_float(x0);
  Exacto dy = restar(exacto_de_float(y1), Y0, E);
  Exacto dx = restar(exacto_de_float(x1), X0, E);
  Exacto t = restar(exacto_de_float(x), X0, E);
  // Dividing before multiplying is part of the rule, as each step rounds. For y 10 to 20 over x 0
  // to 4, x = 1 gives 2.5, 2.5, then 12.5.
  return exacto_a_float(sumar(multiplicar(dividir(dy, dx, E), t, E), Y0, E));
}

bool otra_ref(LectorRef& in, SalidaRef& out, const char* pregunta) {
  out.texto(pregunta);
  char c;
  if (in.caracter(c) != LEIDO) return false;
  // The first letter decides, so "si" repeats; the word's rest is dropped lest the next cycle read
  // it, but "s 5" leaves 5 as its first answer.
  in.descartar_palabra();
  return c == 's' || c == 'S';
}

void rechazo_ref(LectorRef& in, SalidaRef& out, const char* mensaje) {
  out.texto(mensaje);
  in.descartar_linea();
}

static std::string visible(const std::string& t, std::size_t desde, std::size_t n) {
  std::string v;
  for (std::size_t k = desde; k < t.size() && k < desde + n; ++k) {
    unsigned char c = static_cast<unsigned char>(t[k]);
    char b[8];
    if (c == '\n') v += "\\n";
    else if (c == '\r') v += "\\r";
    else if (c == '\t') v += "\\t";
    else if (c < 0x20 || c >= 0x7F) {
      std::snprintf(b, sizeof b, "\\x%02X", c);
      v += b;
    } else {
      v += static_cast<char>(c);
    }
  }
  return v;
}

[[noreturn]] static void discrepancia(const std::string& entrada, const std::string& esperado,
                                      const std::string& salida, std::size_t pos) {
  std::size_t k = 0;
  while (k < esperado.size() && pos + k < salida.size() && esperado[k] == salida[pos + k])
    ++k;
  // Keeps up to 60 matching bytes as context: a difference at 100 shows the text from 40 on.
  std::size_t desde = k > 60 ? k - 60 : 0;
  std::fprintf(stderr,
               "dialogue oracle: output differs at byte %zu\n  input:    \"%s\"\n"
               "  expected: ...\"%s\"\n  written:  ...\"%s\"\n",
               pos + k, visible(entrada, 0, 400).c_str(),
               visible(esperado, desde, 160).c_str(),
               visible(salida, pos + desde, 160).c_str());
  std::abort();
}

void comprobar_dialogo(const std::string& entrada, bool terminal, CicloRef ciclo,
                       const std::string& salida) {
  LectorRef in = {&entrada, 0, 0, 0};
  std::size_t pos = 0;
  for (;;) {
    // Every way of taking the doubtful numbers of this cycle, until one
    // gives what the program wrote; a cycle has at most two numbers.
    std::string primero;
    bool hallado = false, sigue = false;
    // Two numbers with two candidates each make four choices.
    for (unsigned eleccion = 0; eleccion < 4 && !hallado; ++eleccion) {
      LectorRef l = in;
      l.eleccion = eleccion;
      l.dudosas = 0;
      SalidaRef out = {terminal, ""};
      sigue = ciclo(l, out);
      if (eleccion == 0) primero = out.bytes;
      // The comparison below covers just this cycle's bytes, so a last cycle must also end where
      // the output ends, or trailing bytes would pass.
      bool fin_igual = sigue || pos + out.bytes.size() == salida.size();
      if (salida.compare(pos, out.bytes.size(), out.bytes) == 0 && fin_igual) {
        hallado = true;
        in = l;
        pos += out.bytes.size();
      }
      if (l.dudosas == 0) break;  // no choice was made: the others are the same
    }
    if (!hallado) discrepancia(entrada, primero, salida, pos);
    if (!sigue) return;
  }
}
