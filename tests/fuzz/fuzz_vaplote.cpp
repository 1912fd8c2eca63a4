// vaplote's rows over arbitrary bytes, handed over in small pieces, in the
// dialect that their first line shows (comma, semicolon, tab) and in the
// encoding that their first bytes show (UTF-8, UTF-16 of either order).
// Each row must come out as one CSV record of that dialect, in UTF-8, of
// twenty fields and the row's further ones, that gives its fields back;
// a bad row's message must be both the line on standard error and its
// message column; a good row's numbers, or its message, must be the very
// texts that the program's own dialogue writes for the same answers (with
// the output's decimal mark). The rows are answered by vaplote's own input
// loop, as the program runs it.
#include <cstdio>
#include <string>
#include <vector>

#include "consola_memoria.h"
#include "consultas.h"
#include "csv.h"
#include "entrada.h"
#include "fila.h"
#include "fpu.h"
#include "liqvap.h"
#include "utf8.h"
#include "vaptab.h"

namespace {

struct Memoria {
  std::string csv;
  std::vector<std::string> avisos;
};

void a_csv(void* ctx, const char* p, std::size_t n) {
  static_cast<Memoria*>(ctx)->csv.append(p, n);
}
void a_aviso(void* ctx, const char* p, std::size_t n) {
  static_cast<Memoria*>(ctx)->avisos.emplace_back(p, n);
}

struct Bytes {
  const unsigned char* p;
  std::size_t n;
  std::size_t dado;
};

// Pieces of 1 to 13 bytes, so that records and fields cross every refill.
long dar(void* ctx, unsigned char* buf, std::size_t n) {
  Bytes& b = *static_cast<Bytes*>(ctx);
  std::size_t k = 1 + b.dado % 13;
  if (k > n) k = n;
  if (k > b.n - b.dado) k = b.n - b.dado;
  for (std::size_t i = 0; i < k; ++i) buf[i] = b.p[b.dado + i];
  b.dado += k;
  return static_cast<long>(k);
}

void fallar(const char* que) {
  std::fprintf(stderr, "fuzz_vaplote: %s\n", que);
  __builtin_trap();
}

// One output record, which must end at the end of the text.
std::vector<std::string> partir(const std::string& t, char sep) {
  std::vector<std::string> campos(1);
  std::size_t i = 0;
  bool inicio = true;
  while (i < t.size()) {
    char c = t[i];
    if (inicio && c == '"') {
      for (++i;; ++i) {
        if (i >= t.size()) fallar("an open quote in the output");
        if (t[i] == '"') {
          if (i + 1 < t.size() && t[i + 1] == '"') {
            campos.back() += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        campos.back() += t[i];
      }
      inicio = false;
      continue;
    }
    ++i;
    if (c == sep) {
      campos.emplace_back();
      inicio = true;
    } else if (c == '\n') {
      if (i != t.size()) fallar("more than one record for a row");
      return campos;
    } else {
      if (c == '"' || c == '\r') fallar("a quote or CR outside quotes in the output");
      campos.back() += c;
      inicio = false;
    }
  }
  fallar("a row without its line end");
  return campos;
}

bool blanco(char c) { return es_blanco(static_cast<unsigned char>(c)); }

std::string sin_blancos(std::string s) {
  while (!s.empty() && blanco(s.back())) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && blanco(s[i])) ++i;
  return s.substr(i);
}

// The dialogue's answer to the same row: its message in UTF-8, or its
// numbers in the order of the result block.
void dialogo(bool vaptab, const std::string& presion, const std::string& sel,
             const std::string& valor, std::string& mensaje,
             std::vector<std::string>& numeros) {
  std::string tecleo = (vaptab ? presion + " " : "") + sel + " " + valor + " n\n";
  ConsolaMemoria m(tecleo);
  (vaptab ? vaptab::ciclo : liqvap::ciclo)(m.consola);
  salida_entregar(m.consola.salida);
  const std::string& s = m.salida;
  static const char* const mensajes[][2] = {
      {"PRESION FUERA DE RANGO", "PRESION FUERA DE RANGO"},
      {"EL VALOR NO ESTA AL MENOS EN UNA TABLA", "EL VALOR NO ESTA AL MENOS EN UNA TABLA"},
      {"\xAD"
       "VALOR FUERA DE RANGO!",
       "\xC2\xA1"
       "VALOR FUERA DE RANGO!"},
      {"DATO NO VALIDO", "DATO NO VALIDO"},
      {"SELECCION NO VALIDA", "SELECCION NO VALIDA"}};
  for (const auto& par : mensajes)
    if (s.find(par[0]) != std::string::npos) {
      mensaje = par[1];
      return;
    }
  std::size_t p = s.find("VALOR: ");
  std::size_t fin = s.find("OTRA?");
  if (p == std::string::npos || fin == std::string::npos) fallar("no result block");
  while ((p = s.find('=', p)) < fin) {
    p = s.find_first_not_of(' ', p + 1);
    std::size_t q = s.find('_', p);
    numeros.push_back(s.substr(p, q - p));
    p = q;
  }
}

const char* const VAPTAB[] = {"T", "v", "u", "h", "s"};
const char* const LIQVAP[] = {"T",  "P",   "vf", "vg", "uf", "ug",
                              "hf", "hfg", "hg", "sf", "sg"};

bool igual_sin_caso(const std::string& a, const char* b) {
  std::string s;
  for (char c : a) s += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return s == b;
}

// A number field of a good row as the dialogue is to read it: its one
// comma, if it has one, is the decimal mark.
std::string con_punto(std::string s) {
  std::size_t i = s.find(',');
  if (i != std::string::npos) s[i] = '.';
  return s;
}

void comparar(const std::vector<std::string>& f, char decimal) {
  bool vaptab = igual_sin_caso(sin_blancos(f[0]), "vaptab");
  std::string prop = sin_blancos(f[2]);
  std::string sel = f[2];
  const char* const* nombres = vaptab ? VAPTAB : LIQVAP;
  for (int i = 0; i < (vaptab ? 5 : 11); ++i)
    if (prop == nombres[i]) sel = std::to_string(i + 1);
  std::string mensaje;
  std::vector<std::string> numeros;
  dialogo(vaptab, con_punto(f[1]), sel, con_punto(f[3]), mensaje, numeros);
  if (decimal == ',')
    for (std::string& n : numeros)
      for (char& c : n)
        if (c == '.') c = ',';
  // The state's columns that each program's result block fills, in order.
  static const int COLUMNAS_VAPTAB[] = {4, 5, 6, 7, 8, 9};
  static const int COLUMNAS_LIQVAP[] = {4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  std::vector<std::string> esperado(20);
  esperado[19] = mensaje;
  if (mensaje.empty()) {
    const int* c = vaptab ? COLUMNAS_VAPTAB : COLUMNAS_LIQVAP;
    if (numeros.size() != (vaptab ? 6u : 11u)) fallar("the result block has other lines");
    for (std::size_t i = 0; i < numeros.size(); ++i) esperado[c[i]] = numeros[i];
  }
  for (int i = 4; i < 20; ++i)
    if (f[i] != esperado[i]) {
      std::fprintf(stderr, "column %d: vaplote \"%s\", the dialogue \"%s\"\n", i,
                   f[i].c_str(), esperado[i].c_str());
      fallar("a row unlike the program's answer");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fpu_preparar();
  return 0;
}

// The real input loop answers the whole input; the same bytes read again
// by the reader give the records that each output row must answer.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* datos, std::size_t n) {
  Memoria m;
  static Escritor e;
  escritor_iniciar(e, a_csv, a_aviso, &m);
  static Consultas c;
  consultas_iniciar(c, e);
  Bytes b = {datos, n, 0};
  bool todas = consultar(c, dar, &b, nullptr);
  consultas_terminar(c);
  entregar(e);

  b.dado = 0;
  static Lector l;
  lector_iniciar(l, dar, &b, nullptr);
  Registro r;
  registro_iniciar(r);
  // The output's records, after its header (and the BOM of the semicolon
  // dialect's).
  std::size_t pos = m.csv.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  if (e.sep != l.sep) fallar("an output in another dialect than the input's");
  auto siguiente = [&](std::string& fila) {
    bool comillas = false;
    std::size_t i = pos;
    for (; i < m.csv.size(); ++i) {
      if (m.csv[i] == '"') comillas = !comillas;
      if (m.csv[i] == '\n' && !comillas) break;
    }
    if (i == m.csv.size()) fallar("an output row without its line end");
    fila = m.csv.substr(pos, i + 1 - pos);
    pos = i + 1;
  };
  std::string fila;
  siguiente(fila);  // the header
  // The bad rows' messages, the notes apart.
  std::vector<std::string> avisos;
  // A note's words follow "línea N: " at once; no bad row's begin so.
  std::size_t notas = 0;
  for (const std::string& a : m.avisos) {
    std::size_t k = a.find(": ");
    bool es_nota = k != std::string::npos && (a.compare(k + 2, 12, "no es UTF-8:") == 0 ||
                                              a.compare(k + 2, 11, "la columna ") == 0);
    if (es_nota) notas += a.compare(k + 2, 12, "no es UTF-8:") == 0;
    else avisos.push_back(a);
  }
  if (notas > 1) fallar("more than one note of the encoding");
  std::size_t malas = 0;
  bool primero = true;
  while (leer_registro(l, r)) {
    bool cabecera = (primero || r.tras_bom) && es_cabecera(r);
    primero = false;
    if (cabecera) continue;
    siguiente(fila);
    if (!es_utf8(fila.data(), fila.size())) fallar("an output row that is not UTF-8");
    std::vector<std::string> f = partir(fila, l.sep);
    std::size_t mas = r.campos > CAMPOS ? r.campos - CAMPOS : 0;
    if (f.size() != 20 + mas) fallar("a row of other than 20 fields and its further ones");
    for (int i = 0; i < r.campos && !r.fallo; ++i) {
      std::string dado(campo(r, i), largo(r, i));
      std::size_t j = i < CAMPOS ? i : 20 + (i - CAMPOS);
      if (es_utf8(dado.data(), dado.size()) && f[j] != dado) fallar("a field not given back");
    }
    bool buena = f[19].empty() || f[19].compare(0, 7, "l\xC3\xADnea ") != 0;
    if (!buena) {
      if (malas >= avisos.size() || f[19] != avisos[malas])
        fallar("the last column is not the message");
      ++malas;
      for (int i = 4; i < 19; ++i)
        if (!f[i].empty()) fallar("a bad row with a state");
    } else {
      comparar(f, e.decimal);
    }
  }
  if (pos != m.csv.size()) fallar("output rows beyond the input's records");
  if (malas != avisos.size()) fallar("messages other than the bad rows");
  if (todas != (malas == 0)) fallar("a status unlike the rows");
  registro_liberar(r);
  lector_liberar(l);
  return 0;
}
