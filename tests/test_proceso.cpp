// The programs themselves, as a user runs them: a session piped in gives
// the expected bytes, nothing on standard error and exit status 0.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "proceso.h"

static std::string leer(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(Proceso, SesionPorTuberia) {
  const struct {
    const char* programa;
    const char* fixture;
  } casos[] = {{VAPTAB, "vaptab_ejemplos"}, {LIQVAP, "liqvap_ejemplos"}};
  for (const auto& c : casos) {
    std::string base = std::string(FIXTURES) + "/" + c.fixture;
    Resultado r = ejecutar({c.programa}, leer(base + ".in"));
    EXPECT_EQ(r.estado, 0) << c.programa;
    EXPECT_EQ(r.error, "") << c.programa;
    EXPECT_TRUE(r.salida == leer(base + ".out")) << c.programa << ": output differs";
  }
}
