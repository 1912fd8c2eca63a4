// A floating-point fault under the programs' setup: reported on standard
// error with CR LF, exit status 3, and the buffered output never delivered.
#include <gtest/gtest.h>

#include "proceso.h"

TEST(FalloFpu, InformaYTerminaConEstado3) {
  const struct {
    const char* fallo;
    const char* nombre;
  } casos[] = {
      {"division", "Divide by 0"},
      {"dominio", "Domain"},
      {"desborde", "Overflow"},
  };
  for (const auto& c : casos) {
    Resultado r = ejecutar({FALLO_FPU, c.fallo}, "");
    EXPECT_EQ(r.estado, 3) << c.fallo;
    EXPECT_EQ(r.error, std::string("Floating point error: ") + c.nombre +
                           ".\r\nAbnormal program termination\r\n")
        << c.fallo;
    EXPECT_EQ(r.salida, "") << c.fallo;
  }
}

// Without a fault the same program delivers its output and ends normally.
TEST(FalloFpu, SinFalloEntregaLaSalida) {
  Resultado r = ejecutar({FALLO_FPU, "ninguno"}, "");
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.salida, "R.M.T.L.\r\n\r\n\t PRESION [Pa]: ");
  EXPECT_EQ(r.error, "");
}

// A SIGFPE that a process sends is no floating-point fault: it takes its
// default action, with no report and no exit status of the program's own.
TEST(FalloFpu, SenalDeOtroProcesoNoEsUnFallo) {
  Resultado r = ejecutar({FALLO_FPU, "senal"}, "");
  EXPECT_EQ(r.estado, -1);
  EXPECT_EQ(r.error, "");
}
