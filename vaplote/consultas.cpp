#include "consultas.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "campos.h"
#include "fila.h"
#include "malas.h"

void consultas_iniciar(Consultas& c, Escritor& e) {
  c.e = &e;
  c.forzado = c.salida = c.decimal = 0;
  c.nombrar = false;
  c.cabecera = false;
  c.primera = 0;
  c.nombres = nullptr;
  c.largo_nombres = 0;
  c.n_nombres = 0;
  lote_iniciar(c.lote);
}

struct Suministro {
  Escritor* e;
  LeerBytes leer;
  void* ctx;
  Lote* lote;
  Origen* o;  // null until the input's dialect is known: nothing held
  bool* buenas;
};

// Before any wait for input, the held rows are answered and everything
// answered goes out: a script that writes one row can read its answer.
// The reader is given no output of its own to send before its reads, as
// it would send it before the held rows are answered.
static long leer_tras_entregar(void* ctx, unsigned char* buf, std::size_t n) {
  Suministro& f = *static_cast<Suministro*>(ctx);
  if (f.o && !vaciar(*f.e, *f.lote, *f.o)) *f.buenas = false;
  entregar(*f.e);
  return f.leer(f.ctx, buf, n);
}

static void empezar(Consultas& c, char sep) {
  Escritor& e = *c.e;
  e.sep = c.salida ? c.salida : c.forzado ? c.forzado : sep;
  e.decimal = c.decimal ? c.decimal : e.sep == PUNTO_Y_COMA ? ',' : '.';
  c.cabecera = true;
  empezar_salida(e);
}

// The output's header, with the first record: its dialect, and the names
// of its further columns, kept to compare with later inputs' headers.
static void cabecera(Consultas& c, const Registro& primero) {
  empezar(c, c.l.sep);
  escribir_cabecera(*c.e, &primero);
  if (!es_cabecera(primero)) return;
  for (int i = CAMPOS; i < primero.campos; ++i) {
    std::size_t n = largo(primero, i);
    c.nombres = static_cast<char*>(std::realloc(c.nombres, c.largo_nombres + n + 1));
    if (!c.nombres) {
      c.n_nombres = 0;
      return;  // no names to compare with: no notes
    }
    std::memcpy(c.nombres + c.largo_nombres, campo(primero, i), n);
    c.nombres[c.largo_nombres + n] = '\0';
    c.largo_nombres += n + 1;
    ++c.n_nombres;
  }
}

// A later input's header: a note when a further column has another name
// than the output's, whose name the column keeps.
static void comparar_columnas(Consultas& c, const Registro& r, const Origen& o) {
  const char* nombre = c.nombres;
  for (int i = CAMPOS; i < r.campos; ++i) {
    Campo suyo = campo_de(r, i);
    Campo salida = {"", 0};
    if (i - CAMPOS < c.n_nombres) {
      salida = {nombre, std::strlen(nombre)};
      nombre += salida.n + 1;
    }
    if (!es_nombre(suyo, "") &&
        (suyo.n != salida.n || std::memcmp(suyo.p, salida.p, suyo.n) != 0)) {
      Mensaje m;
      mensaje_columna(m, r, o, i, suyo, salida);
      notar(*c.e, m.t, m.n);
      return;
    }
  }
}

bool consultar(Consultas& c, LeerBytes leer, void* ctx, const char* nombre) {
  Escritor& e = *c.e;
  Lector& l = c.l;
  Lote& lote = c.lote;
  bool buenas = true;
  Suministro f = {&e, leer, ctx, &lote, nullptr, &buenas};
  lector_iniciar(l, leer_tras_entregar, &f, nullptr, c.forzado);
  if (!c.primera) c.primera = l.sep;
  Origen o = {
      c.nombrar ? nombre : nullptr,      l.sep,         c.forzado != 0, l.sep_en_archivo,
      decimal_inicial(l.sep, c.decimal), c.decimal != 0};
  f.o = &o;
  bool primero = true;
  for (Registro* leido = &siguiente(lote); leer_registro(l, *leido);
       leido = &siguiente(lote)) {
    // A header after a byte-order mark is a joined file's (cat a.csv b.csv).
    bool es_cab = (primero || leido->tras_bom) && es_cabecera(*leido);
    // Notes and headers go out after the rows before them.
    if (l.desde_1252 || es_cab || !c.cabecera) buenas &= vaciar(e, lote, o);
    // The held rows answered (here, or at a wait for input inside the
    // read) free their slots: the record read goes to the first free one.
    Registro& r = siguiente(lote);
    if (leido != &r) std::swap(*leido, r);
    if (l.desde_1252) {
      Mensaje m;
      mensaje_codificacion(m, o, l.desde_1252);
      notar(e, m.t, m.n);
      l.desde_1252 = 0;
    }
    if (!c.cabecera) cabecera(c, r);
    else if (es_cab) comparar_columnas(c, r, o);
    primero = false;
    if (!es_cab) buenas &= responder(e, lote, o);
    if (e.terminal) {
      buenas &= vaciar(e, lote, o);
      entregar(e);
    }
  }
  buenas &= vaciar(e, lote, o);
  f.o = nullptr;
  lector_liberar(l);
  if (l.error) {
    avisar_lectura(nombre);
    return false;
  }
  return buenas;
}

void consultas_terminar(Consultas& c) {
  if (!c.cabecera) {
    // Nothing could be read: the header still says what the output is.
    empezar(c, c.primera ? c.primera : static_cast<char>(COMA));
    escribir_cabecera(*c.e, nullptr);
  }
  lote_liberar(c.lote);
  std::free(c.nombres);
  c.nombres = nullptr;
  c.n_nombres = 0;
}
