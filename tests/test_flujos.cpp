// common's byte streams in each of their modes: what reaches the sink or
// the reader, and when. The programs' modes translate (CR LF to a file,
// UTF-8 and at-once delivery to a terminal; CR dropped and 0x1A the end on
// the way in); the raw mode, vaplote's, passes every byte as given, and
// delivers output only when full or asked (and before each read).
#include <gtest/gtest.h>

#include <string>

#include "entrada.h"
#include "salida.h"

namespace {

struct Sumido {
  std::string bytes;
  int entregas = 0;
};

void a_memoria(void* ctx, const char* p, std::size_t n) {
  Sumido& s = *static_cast<Sumido*>(ctx);
  s.bytes.append(p, n);
  ++s.entregas;
}

void borrar_en_memoria(void* ctx) { static_cast<Sumido*>(ctx)->bytes += "<borrado>"; }

TEST(SalidaModos, BytesYEntregas) {
  const struct {
    const char* modo;
    bool cruda, terminal;
    const char* antes;  // delivered before the owner asks
    int entregas;
    const char* todo;  // once it has asked
  } casos[] = {
      {"file", false, false, "", 0,
       "T=25\xF8"
       "C\r\n12"},
      {"terminal", false, true,
       "T=25\xC2\xB0"
       "C\n<borrado>12",
       2,
       "T=25\xC2\xB0"
       "C\n<borrado>12"},
      {"raw file", true, false, "", 0,
       "T=25\xF8"
       "C\n12"},
      {"raw terminal", true, true, "", 0,
       "T=25\xF8"
       "C\n12"},
  };
  for (const auto& c : casos) {
    static Salida out;
    Sumido s;
    if (c.cruda) salida_iniciar_cruda(out, a_memoria, &s, c.terminal);
    else salida_iniciar(out, a_memoria, &s, c.terminal);
    out.borrar = borrar_en_memoria;
    salida_texto(out, "T=25" GRADO "C\n");
    salida_borrar_pantalla(out);
    char* p = salida_hueco(out, 2);
    p[0] = '1';
    p[1] = '2';
    salida_ocupar(out, 2);
    EXPECT_EQ(s.bytes, c.antes) << c.modo;
    EXPECT_EQ(s.entregas, c.entregas) << c.modo;
    salida_entregar(out);
    EXPECT_EQ(s.bytes, c.todo) << c.modo;
  }
}

// A raw output's bytes go out whole and in order across many deliveries of
// a full buffer, byte by byte or in runs.
TEST(SalidaModos, CrudaLlenaElBuferSinPerderBytes) {
  static Salida out;
  Sumido s;
  salida_iniciar_cruda(out, a_memoria, &s, false);
  std::string esperado;
  for (int i = 0; i < 3 * SALIDA_BUFFER / 7; ++i) {
    const char r[] = "ab\r\n\x1A\xF8";
    salida_bytes(out, r, 6);
    salida_byte(out, static_cast<char>('0' + i % 10));
    esperado.append(r, 6);
    esperado += static_cast<char>('0' + i % 10);
  }
  salida_entregar(out);
  EXPECT_TRUE(s.bytes == esperado);
  EXPECT_EQ(s.entregas, 3);
}

// A source that hands its text over a few bytes at a time, and notes what
// the output had delivered at each call.
struct Trozos {
  std::string texto;
  std::size_t dado = 0, trozo;
  Sumido* eco;
  std::string eco_al_leer;  // the output delivered, at each call: "|" apart
};

std::size_t dar_trozo(void* ctx, unsigned char* buf, std::size_t n) {
  Trozos& t = *static_cast<Trozos*>(ctx);
  t.eco_al_leer += t.eco->bytes + "|";
  std::size_t k = t.texto.size() - t.dado;
  if (k > t.trozo) k = t.trozo;
  if (k > n) k = n;
  t.texto.copy(reinterpret_cast<char*>(buf), k, t.dado);
  t.dado += k;
  return k;
}

TEST(EntradaModos, CrudaGuardaCadaByte) {
  const struct {
    bool cruda;
    const char* leido;
  } casos[] = {{false, "a\nb"},
               {true,
                "a\r\nb\r\x1A"
                "c"}};
  for (const auto& c : casos) {
    static Entrada in;
    static unsigned char buf[8];
    Sumido s;
    Trozos t{
        "a\r\nb\r\x1A"
        "c",
        0, 1, &s, ""};  // each byte a refill
    if (c.cruda) entrada_iniciar_cruda(in, dar_trozo, &t, nullptr, buf, sizeof buf);
    else entrada_iniciar(in, dar_trozo, &t, nullptr);
    std::string leido;
    for (int b; (b = c.cruda ? entrada_mirar_cruda(in) : entrada_mirar(in)) != -1;) {
      leido += static_cast<char>(b);
      entrada_tomar(in);
    }
    EXPECT_EQ(leido, c.leido) << (c.cruda ? "raw" : "console");
  }
}

// A reader that looks further ahead appends to what it holds, up to a full
// buffer; the output goes out before every call of the source.
TEST(EntradaModos, LeerMasAnadeYEntregaAntes) {
  static Entrada in;
  static unsigned char buf[8];
  static Salida out;
  Sumido s;
  salida_iniciar_cruda(out, a_memoria, &s, false);
  Trozos t{"abcdefghij", 0, 3, &s, ""};
  entrada_iniciar_cruda(in, dar_trozo, &t, &out, buf, sizeof buf);
  salida_bytes(out, "1", 1);
  EXPECT_TRUE(entrada_leer_mas(in));
  salida_bytes(out, "2", 1);
  EXPECT_TRUE(entrada_leer_mas(in));
  EXPECT_TRUE(entrada_leer_mas(in));  // 2 bytes: the buffer is full
  EXPECT_FALSE(entrada_leer_mas(in));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), in.len), "abcdefgh");
  EXPECT_EQ(t.eco_al_leer, "1|12|12|");
  in.pos = in.len;
  std::string resto;
  for (int b; (b = entrada_mirar_cruda(in)) != -1; entrada_tomar(in))
    resto += static_cast<char>(b);
  EXPECT_EQ(resto, "ij");
  EXPECT_TRUE(in.terminada);
}

}  // namespace
