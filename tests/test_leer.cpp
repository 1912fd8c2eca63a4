// The number and integer reading rules, each case with what it leaves for
// the next read.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "consola_memoria.h"
#include "extendido.h"
#include "leer_entero.h"
#include "leer_real.h"
#include "potencia10.h"

namespace {

// The rest of the input after the read, as the next read would see it.
std::string resto(Entrada& in) {
  std::string r;
  for (int c; (c = entrada_mirar(in)) != -1; entrada_tomar(in)) r += static_cast<char>(c);
  return r;
}

struct CasoReal {
  const char* tecleado;
  Lectura lectura;
  float valor;  // what the variable holds after the read (it starts at 7)
  const char* queda;
};

TEST(NumeroLectura, Casos) {
  const CasoReal casos[] = {
      {"  +6000\n", LEIDO, 6000.0f, "\n"},
      {"6e3\n", LEIDO, 6000.0f, "\n"},
      {".5\n", LEIDO, 0.5f, "\n"},
      {"5.\n", LEIDO, 5.0f, "\n"},
      {"1,5\n", LEIDO, 1.0f, ",5\n"},
      {"1e40\n", LEIDO, FLT_MAX, "\n"},
      {"-1e40\n", LEIDO, -FLT_MAX, "\n"},
      {"1e-50\n", LEIDO, 0.0f, "\n"},
      {"abc\n", FALLO, 7.0f, "abc\n"},
      {"-\n", FALLO, 7.0f, "\n"},
      {"2e\n", FALLO, 7.0f, "\n"},
      {"2e+x\n", FALLO, 7.0f, "x\n"},
      {"-.x\n", FALLO, 7.0f, "x\n"},
      // One sign, right before the digits or the exponent's digits.
      {"- 5\n", FALLO, 7.0f, " 5\n"},
      {"+-5\n", FALLO, 7.0f, "-5\n"},
      {"1e 5\n", FALLO, 7.0f, " 5\n"},
      {"1e+-5\n", FALLO, 7.0f, "-5\n"},
      {"1e+5\n", LEIDO, 100000.0f, "\n"},
      {"2567.4 1", LEIDO, 2567.4f, " 1"},
      {"374.14\n", LEIDO, 374.14f, "\n"},
      {"0.0001\n", LEIDO, 0.0001f, "\n"},
      {"9.1565\n", LEIDO, 9.1565f, "\n"},
      {"32000000\n", LEIDO, 32000000.0f, "\n"},
      {"1.5E2x", LEIDO, 150.0f, "x"},
      {"12e-1\n", LEIDO, 1.2f, "\n"},
      {"00012\n", LEIDO, 12.0f, "\n"},
      {"-0\n", LEIDO, -0.0f, "\n"},
      {"3.4028235e38\n", LEIDO, FLT_MAX, "\n"},
      {"1e39\n", LEIDO, FLT_MAX, "\n"},
      {"1e-45\n", LEIDO, FLT_TRUE_MIN, "\n"},
      {"1e400\n", LEIDO, FLT_MAX, "\n"},
      {"1e-400\n", LEIDO, 0.0f, "\n"},
      {"0e400\n", LEIDO, 0.0f, "\n"},
      {"1e99999999999999999999\n", LEIDO, FLT_MAX, "\n"},
      // At the bound of the digits gathered in 64 bits: 20 digits, the
      // last of them one that no longer fits (a wrap would read them as a
      // small number), and a decimal digit past the bound.
      {"18446744073709551615\n", LEIDO, 0x1p64f, "\n"},
      {"18446744073709551616\n", LEIDO, 0x1p64f, "\n"},
      {"18446744073709551619\n", LEIDO, 0x1p64f, "\n"},
      {"1844674407370955161.9\n", LEIDO, 0x1.99999ap60f, "\n"},
      {"6000", LEIDO, 6000.0f, ""},
      {"", FIN, 7.0f, ""},
      {"   \n\t ", FIN, 7.0f, ""},
      {"-", FIN, 7.0f, ""},
      {"1e", FIN, 7.0f, ""},
      {"\r\n6\r000\r\n", LEIDO, 6000.0f, "\n"},
      {"60\x1A"
       "00\n",
       LEIDO, 60.0f, ""},
      {"\x1A"
       "6000\n",
       FIN, 7.0f, ""},
      {"\xB0"
       "5\n",
       FALLO, 7.0f,
       "\xB0"
       "5\n"},
  };
  for (const auto& c : casos) {
    ConsolaMemoria m(c.tecleado);
    float x = 7.0f;
    EXPECT_EQ(leer_real(m.consola.entrada, x), c.lectura) << c.tecleado;
    EXPECT_EQ(x, c.valor) << c.tecleado;
    EXPECT_EQ(std::signbit(x), std::signbit(c.valor)) << c.tecleado;
    EXPECT_EQ(resto(m.consola.entrada), c.queda) << c.tecleado;
  }
}

// Digits by the thousand, before and after the point, read without a
// floating-point fault and without losing the value where it can be kept.
TEST(NumeroLectura, CifrasSinFin) {
  struct {
    std::string tecleado;
    float valor;
  } casos[] = {
      {std::string(6000, '9'), FLT_MAX},
      {"-" + std::string(6000, '9'), -FLT_MAX},
      {"0." + std::string(6000, '0') + "1", 0.0f},
      {std::string(6000, '0') + "42", 42.0f},
      {"1." + std::string(6000, '0'), 1.0f},
      // Past the extended range the integer digits still scale the value.
      {"45" + std::string(6000, '0') + "e-6000", 45.0f},
      {"-" + std::string(6000, '9') + "e-5990", -1e10f},
      // 10^n past the double range, the value itself within it.
      {"4.5" + std::string(308, '0'), 4.5f},
      {"1" + std::string(400, '0') + "e-398", 100.0f},
      {"0." + std::string(400, '0') + "45e400", 0.45f},
      {"1e999999", FLT_MAX},
      {"1e-999999", 0.0f},
      {std::string(400, '9') + "e-999999", 0.0f},
  };
  for (const auto& c : casos) {
    ConsolaMemoria m(c.tecleado + "\n");
    float x = 7.0f;
    EXPECT_EQ(leer_real(m.consola.entrada, x), LEIDO) << c.tecleado.size();
    EXPECT_EQ(x, c.valor) << c.tecleado.substr(0, 20);
    EXPECT_EQ(resto(m.consola.entrada), "\n");
  }
}

// A typed decimal equal to a table entry reads as the very same float the
// compiler made of that entry's literal.
TEST(NumeroLectura, IgualALiteralDelCompilador) {
  const struct {
    const char* texto;
    float literal;
  } casos[] = {
      {"2631.4", 2631.4f},   {"36.16", 36.16f},     {"8.3304", 8.3304f},
      {"1.00011", 1.00011f}, {"206278", 206278.0f}, {"-0.03", -0.03f},
      {"0.061", 0.061f},     {"4.4298", 4.4298f},   {"18650000", 18650000.0f},
      {"23.85", 23.85f},     {"7.0544", 7.0544f},   {"2099.3", 2099.3f},
  };
  for (const auto& c : casos) {
    ConsolaMemoria m(c.texto);
    float x = 0;
    ASSERT_EQ(leer_real(m.consola.entrada, x), LEIDO);
    EXPECT_EQ(x, c.literal) << c.texto;
  }
}

// Up to 16 digits and 22 places the reader may work in double, where the
// float it gives cannot differ from the rule's extended steps. Held against
// those steps on random decimals of every length and, where the two could
// part, next to the points halfway between two floats: there the 53-bit
// quotient lands within a unit of halfway, and only the extended one sees
// which side the decimal lies on.
float por_extendido(std::uint64_t v, int n) {
  ext x = de_natural(v);
  if (n < 0) x = x / ext(potencia10<double>(static_cast<unsigned>(-n)));
  if (n > 0) x = x * ext(potencia10<double>(static_cast<unsigned>(n)));
  return a_float(x);
}

TEST(NumeroLectura, EnDoubleComoEnExtendido) {
  std::mt19937_64 azar(53);
  std::vector<std::pair<std::uint64_t, int>> casos;
  for (int i = 0; i < 400000; ++i) {
    std::uint64_t tope = 1;
    for (int d = 1 + static_cast<int>(azar() % 16); d > 0; --d) tope *= 10;
    casos.push_back({azar() % tope, static_cast<int>(azar() % 45) - 22});
  }
  for (int i = 0; i < 400000; ++i) {
    // A float between 1e-7 and 1e22, the point halfway to the next one in
    // sixteen digits, and its two decimal neighbours.
    float f = std::ldexp(static_cast<float>(1 + azar() % (1u << 23)) / (1u << 23),
                         static_cast<int>(azar() % 96) - 23);
    double h = (static_cast<double>(f) + std::nextafter(f, FLT_MAX)) / 2;
    char t[32];
    std::snprintf(t, sizeof t, "%.15e", h);
    std::uint64_t v = std::strtoull(std::string(t, 1).append(t + 2, 15).c_str(), nullptr, 10);
    int n = std::atoi(t + 18) - 15;
    for (std::uint64_t w : {v - 1, v, v + 1}) casos.push_back({w, n});
  }
  std::string texto;
  for (const auto& c : casos)
    texto += std::to_string(c.first) + "e" + std::to_string(c.second) + " ";
  ConsolaMemoria m(texto);
  int fallos = 0;
  for (const auto& c : casos) {
    float x = 0;
    ASSERT_EQ(leer_real(m.consola.entrada, x), LEIDO);
    float y = por_extendido(c.first, c.second);
    if (std::memcmp(&x, &y, sizeof x) != 0 && ++fallos <= 5)
      ADD_FAILURE() << c.first << "e" << c.second << ": " << x << ", extended steps " << y;
  }
  EXPECT_EQ(fallos, 0);
}

// A failed read leaves the stream failed: later reads fail at once and take
// nothing, until it is reset.
TEST(NumeroLectura, FalloPersiste) {
  ConsolaMemoria m("abc 5\n");
  float x = 1;
  EXPECT_EQ(leer_real(m.consola.entrada, x), FALLO);
  EXPECT_EQ(leer_real(m.consola.entrada, x), FALLO);
  EXPECT_EQ(x, 1.0f);
  entrada_reiniciar(m.consola.entrada);
  entrada_descartar_palabra(m.consola.entrada);
  EXPECT_EQ(leer_real(m.consola.entrada, x), LEIDO);
  EXPECT_EQ(x, 5.0f);
}

struct CasoEntero {
  const char* tecleado;
  Lectura lectura;
  short valor;  // starts at 99
  const char* queda;
};

TEST(EnteroLectura, Casos) {
  const CasoEntero casos[] = {
      {"3\n", LEIDO, 3, "\n"},
      {"03\n", LEIDO, 3, "\n"},
      {"010\n", LEIDO, 8, "\n"},
      {"0x0A\n", LEIDO, 10, "\n"},
      {"0XfF\n", LEIDO, 255, "\n"},
      {"08\n", LEIDO, 0, "8\n"},
      {"019\n", LEIDO, 1, "9\n"},
      {"2.5\n", LEIDO, 2, ".5\n"},
      {"70000\n", LEIDO, 4464, "\n"},
      {"65537\n", LEIDO, 1, "\n"},
      {"32768\n", LEIDO, -32768, "\n"},
      {"0x7fff\n", LEIDO, 32767, "\n"},
      {"4294967297\n", LEIDO, 1, "\n"},
      {"-1\n", LEIDO, -1, "\n"},
      {"+5 6", LEIDO, 5, " 6"},
      {"-0x10\n", LEIDO, -16, "\n"},
      {"0\n", LEIDO, 0, "\n"},
      {"x1\n", FALLO, 99, "x1\n"},
      {"-x\n", FALLO, 99, "x\n"},
      {"0xg\n", FALLO, 99, "g\n"},
      {"0x", FIN, 99, ""},
      {"+", FIN, 99, ""},
      {"  \n ", FIN, 99, ""},
      {"7", LEIDO, 7, ""},
  };
  for (const auto& c : casos) {
    ConsolaMemoria m(c.tecleado);
    short x = 99;
    EXPECT_EQ(leer_entero(m.consola.entrada, x), c.lectura) << c.tecleado;
    EXPECT_EQ(x, c.valor) << c.tecleado;
    EXPECT_EQ(resto(m.consola.entrada), c.queda) << c.tecleado;
  }
}

// An integer read that stops at "." leaves the fraction for the float read
// that follows, which takes it without waiting for more input.
TEST(EnteroLectura, FraccionQuedaParaElReal) {
  ConsolaMemoria m("2.5\n", true);
  short s = 0;
  float x = 0;
  EXPECT_EQ(leer_entero(m.consola, s), LEIDO);
  EXPECT_EQ(leer_real(m.consola, x), LEIDO);
  EXPECT_EQ(s, 2);
  EXPECT_EQ(x, 0.5f);
  EXPECT_EQ(m.lecturas, 1);
}

TEST(CaracterLectura, SaltaBlancosYTomaUnByte) {
  ConsolaMemoria m("  \n\t si\n");
  char c = 'z';
  EXPECT_EQ(leer_caracter(m.consola, c), LEIDO);
  EXPECT_EQ(c, 's');
  EXPECT_EQ(resto(m.consola.entrada), "i\n");
  ConsolaMemoria vacia(" \n");
  EXPECT_EQ(leer_caracter(vacia.consola, c), FIN);
  EXPECT_EQ(c, 's');
}

}  // namespace
