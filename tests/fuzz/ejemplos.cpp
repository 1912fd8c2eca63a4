/*
 * Feeds three tables of fixed cases to the reference number writer, number reader and dialogue
 * cycles, and compares the results with literal answers. The first mismatch goes to fallo, which
 * prints the case and aborts, so a normal return means that every row matched. Each case starts
 * from its own input and output, and nothing carries over to the next.
 */
#include "ejemplos.h"

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "oraculo.h"
#include "referencia.h"
#include "texto_ref.h"

static void fallo(const char* que, const std::string& caso, const std::string& dio) {
  std::fprintf(stderr, "oracle example: %s for [%s] gave [%s]\n", que, caso.c_str(),
               dio.c_str());
  std::abort();
}

// Number output: the value as stored, the text written.
static void textos() {
  // The last three rows are exact ties at the sixth decimal, and they do not follow half-to-even:
  // 21628.0078125 goes down to ...812, 16384.0078125 up to ...813, and 16384.0234375 down to
  // ...437. A writer that rounds ties by one plain rule fails here. 0.0001f is stored slightly
  // below 1e-4, hence its scientific form.
  static const struct {
    float x;
    const char* texto;
  } casos[] = {
      {0.0f, "0"},
      {23739.0f, "23739"},
      {8.3304f, "8.3304"},
      {2567.4f, "2567.399902"},
      {374.14f, "374.140015"},
      {28675.5f, "28675.5"},
      {117.16229248046875f, "117.162292"},
      {-0.03f, "-0.03"},
      {0.00771f, "0.00771"},
      {0.000123456f, "0.000123"},
      {0.0001f, "1e-04"},
      {0.00001f, "1e-05"},
      {-5.551115123125783e-17f, "-5.551115e-17"},
      {999999.9375f, "999999.9375"},
      {10000000.0f, "10000000"},
      {15000000.0f, "15000000"},
      {16777216.0f, "1.677722e+07"},
      {18650000.0f, "1.865e+07"},
      {22090000.0f, "2.209e+07"},
      {32000000.0f, "3.2e+07"},
      {21628.0078125f, "21628.007812"},
      {16384.0078125f, "16384.007813"},
      {16384.0234375f, "16384.023437"},
  };
  for (const auto& c : casos) {
    std::string t = ref_texto(c.x);
    if (t != c.texto) fallo("number text", c.texto, t);
  }
}

// Number reading: the text, the value stored, the next byte left.
static void lecturas() {
  // The byte left over matters as much as the value: "1,5" stops at the comma, "abc" fails without
  // using a byte, and "-" and "2e" fail with only the newline left. Input that ends inside the
  // exponent gives FIN, not FALLO.
  static const struct {
    const char* texto;
    Lectura estado;
    float x;
    char siguiente;
  } casos[] = {
      {"  +6000\n", LEIDO, 6000.0f, '\n'},
      {"6e3\n", LEIDO, 6000.0f, '\n'},
      {".5\n", LEIDO, 0.5f, '\n'},
      {"5.\n", LEIDO, 5.0f, '\n'},
      {"1,5\n", LEIDO, 1.0f, ','},
      {"1e40\n", LEIDO, FLT_MAX, '\n'},
      {"-1e40\n", LEIDO, -FLT_MAX, '\n'},
      {"1e-50\n", LEIDO, 0.0f, '\n'},
      {"abc\n", FALLO, 0, 'a'},
      {"-\n", FALLO, 0, '\n'},
      {"2e\n", FALLO, 0, '\n'},
      {"2e", FIN, 0, 0},
      // 4.5 followed by 308 zeros: a power of ten past the double range.
      {"4.500000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000\n",
       LEIDO, 4.5f, '\n'},
  };
  for (const auto& c : casos) {
    std::string s = c.texto;
    LecturaRef r = ref_real(s, 0);
    char sig = r.fin < s.size() ? s[r.fin] : 0;
    // The value counts only after LEIDO. It is compared by its bits, so a zero of the wrong sign
    // would fail although == accepts it.
    if (r.estado != c.estado || sig != c.siguiente ||
        (r.estado == LEIDO && std::memcmp(&r.real, &c.x, sizeof c.x) != 0))
      fallo("number read", c.texto, std::to_string(r.estado) + " " + std::to_string(r.real));
  }
}

// Result lines that whole dialogues must write, among their other text.
static void dialogos() {
  static const struct {
    CicloRef ciclo;
    const char* entrada;
    // Unused places are null pointers, which the search loop skips; a row can hold at most 12
    // lines.
    const char* lineas[12];
  } casos[] = {
      {ciclo_vaptab_ref,
       "6000 1 100\nn\n",
       {"T= 100_[", "P= 6000_[", "v= 28675.5_[", "u= 2516_[", "h= 2688.050049_[",
        "s= 8.6822_["}},
      {ciclo_vaptab_ref, "6000 2 30000\nn\n", {"T= 117.162292_[", "h= 2720.615479_["}},
      {ciclo_vaptab_ref,
       "20000 1 200\nn\n",
       {"T= 200_[", "P= 20000_[", "v= 21825.414063_[", "u= 2660.917236_[", "h= 2879.072266_[",
        "s= 8.745821_["}},
      {ciclo_vaptab_ref,
       "50000 1 80\nn\n",
       {"\t EL VALOR NO ESTA AL MENOS EN UNA TABLA\r\n"}},
      {ciclo_vaptab_ref, "5999.99\nn\n", {"\t PRESION FUERA DE RANGO\r\n"}},
      {ciclo_liqvap_ref,
       "1 4.5\nn\n",
       {"T=   4.5_[", "P=   842.5_[", "vf=  1.00012_[", "vg=  152176_[", "uf=  18.869999_[",
        "ug=  2381.600098_[", "hf=  18.880001_[", "hfg= 2490.75_[", "hg=  2509.649902_[",
        "sf=  0.06855_[", "sg=  9.038549_["}},
      {ciclo_liqvap_ref,
       "4 150000\nn\n",
       {"T=   4.71519_[", "P=   855.196228_[", "vg=  150000_["}},
      {ciclo_liqvap_ref, "7 2099.3\nn\n", {"hfg= -5.551115e-17_["}},
      {ciclo_liqvap_ref,
       "1 375\nn\n",
       {"\t \xAD"
        "VALOR FUERA DE RANGO!\r\n"}},
  };
  for (const auto& c : casos) {
    std::string s = c.entrada;
    LectorRef in = {&s, 0, 0, 0};
    SalidaRef out = {false, ""};
    // Each script ends by answering "n", so a true return, which asks for another round, is an
    // error.
    if (c.ciclo(in, out)) fallo("dialogue went on", c.entrada, out.bytes);
    // Each line is searched for on its own from the start of the output, so neither the order of
    // the lines nor extra text is checked.
    for (const char* linea : c.lineas)
      if (linea && out.bytes.find(linea) == std::string::npos)
        fallo(linea, c.entrada, out.bytes);
  }
}

void comprobar_ejemplos() {
  textos();
  lecturas();
  dialogos();
}
