// common's byte streams in each of their modes: what reaches the sink, and
// when. The programs' modes translate (CR LF to a file, UTF-8 and at-once
// delivery to a terminal); the raw mode, vaplote's, passes every byte as
// given and delivers only when full or asked.
#include <gtest/gtest.h>

#include <string>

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
    const char* todo;   // once it has asked
  } casos[] = {
      {"file", false, false, "", 0, "T=25\xF8" "C\r\n12"},
      {"terminal", false, true, "T=25\xC2\xB0" "C\n<borrado>12", 2,
       "T=25\xC2\xB0" "C\n<borrado>12"},
      {"raw file", true, false, "", 0, "T=25\xF8" "C\n12"},
      {"raw terminal", true, true, "", 0, "T=25\xF8" "C\n12"},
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

}  // namespace
