// The software x87 arithmetic: hard cases with the x87's answers, checked
// on every platform; a random run against the x87 itself where there is
// one; and the traps that end a program on an unmasked exception.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdint>
#include <string>

#include "casos_ext80.h"

using namespace casos_ext80;

namespace {

// One row of the hard-case table. CasosDuros copies the operation and its operands into a Caso,
// runs that through the software arithmetic and, where there is an x87, through the processor too,
// and holds both answers against esperado. The random run builds the same kind of Caso from a
// generator instead, with the processor's answer as the reference. Trampas uses neither: it calls
// the ext80 functions directly, because it checks the global trap mask, flags and handler.
struct CasoDuro {
  const char* nombre;
  Operacion op;
  // Each is a 64-bit significand with its integer bit explicit, then sign and exponent in 16 bits,
  // biased by 0x3FFF. In the 1 / 3 row, {0x8000000000000000, 0x3FFF} is 1.0 and
  // {0xC000000000000000, 0x4000} is 1.5 * 2 = 3. Rows that take one operand leave b zero, and rows
  // that convert from bits leave both zero.
  ext80 a, b;
  // Narrower sources sit in the low 32 bits with zeros above, negative integers included: int -1
  // is written 0xFFFFFFFF, not sign-extended to 64 bits.
  std::uint64_t bits;  // the value converted, for de_float, de_double, de_entero, de_natural
  // Comparisons put 1 or 0 in the first word; A_FLOAT and TRUNCAR put a 32-bit pattern there. The
  // flags can be all that separates two rows: -2^31 - 1/2 and -2^31 - 1 both truncate to
  // 0x80000000, but the first is a true result with only inexact (0x20), the second is out of
  // range and invalid (0x01). Rows with subnormal operands do not expect the x87's
  // denormal-operand flag, 0x02.
  Resultado esperado;  // as the x87 gives it: bits and exception flags
};

// Expected results are the x87's; on x86 the table is checked against the
// hardware too.
// clang-format off
const CasoDuro duros[] = {
    {"tie to even stays", SUMA, {0x8000000000000000, 0x3FFF}, {0x8000000000000000, 0x3FBF}, 0x0,
     {0x8000000000000000, 0x3FFF, 0x20}},
    {"tie to even goes up", SUMA, {0x8000000000000001, 0x3FFF}, {0x8000000000000000, 0x3FBF}, 0x0,
     {0x8000000000000002, 0x3FFF, 0x20}},
    {"round up into the next binade", SUMA, {0xFFFFFFFFFFFFFFFF, 0x3FFF}, {0x8000000000000000, 0x3FBF}, 0x0,
     {0x8000000000000000, 0x4000, 0x20}},
    {"just above a tie", SUMA, {0x8000000000000000, 0x3FFF}, {0x8000000000000001, 0x3FBF}, 0x0,
     {0x8000000000000001, 0x3FFF, 0x20}},
    {"cancellation exact", RESTA, {0x8000000000000001, 0x3FFF}, {0x8000000000000000, 0x3FFF}, 0x0,
     {0x8000000000000000, 0x3FC0, 0x00}},
    {"cancellation to a subnormal", RESTA, {0x8000000000000001, 0x0001}, {0x8000000000000000, 0x0001}, 0x0,
     {0x0000000000000001, 0x0000, 0x00}},
    {"x - x is +0", RESTA, {0x9ABCDEF012345678, 0xC123}, {0x9ABCDEF012345678, 0xC123}, 0x0,
     {0x0000000000000000, 0x0000, 0x00}},
    {"-0 + -0 is -0", SUMA, {0x0000000000000000, 0x8000}, {0x0000000000000000, 0x8000}, 0x0,
     {0x0000000000000000, 0x8000, 0x00}},
    {"-0 - -0 is +0", RESTA, {0x0000000000000000, 0x8000}, {0x0000000000000000, 0x8000}, 0x0,
     {0x0000000000000000, 0x0000, 0x00}},
    {"huge + tiny", SUMA, {0xFFFFFFFFFFFFFFFF, 0x7FFE}, {0x0000000000000001, 0x0000}, 0x0,
     {0xFFFFFFFFFFFFFFFF, 0x7FFE, 0x20}},
    {"largest + a quarter unit", SUMA, {0xFFFFFFFFFFFFFFFF, 0x7FFE}, {0x8000000000000000, 0x7FBD}, 0x0,
     {0xFFFFFFFFFFFFFFFF, 0x7FFE, 0x20}},
    {"largest + half a unit overflows", SUMA, {0xFFFFFFFFFFFFFFFF, 0x7FFE}, {0x8000000000000000, 0x7FBE}, 0x0,
     {0x8000000000000000, 0x7FFF, 0x28}},
    {"subnormals into the smallest normal", SUMA, {0x7FFFFFFFFFFFFFFF, 0x0000}, {0x0000000000000001, 0x0000}, 0x0,
     {0x8000000000000000, 0x0001, 0x00}},
    {"inf - inf", RESTA, {0x8000000000000000, 0x7FFF}, {0x8000000000000000, 0x7FFF}, 0x0,
     {0xC000000000000000, 0xFFFF, 0x01}},
    {"inf + finite", SUMA, {0x8000000000000000, 0xFFFF}, {0xFFFFFFFFFFFFFFFF, 0x7FFE}, 0x0,
     {0x8000000000000000, 0xFFFF, 0x00}},
    {"quiet NaN beats signalling", SUMA, {0xA000000000000001, 0x7FFF}, {0xC000000000000000, 0xFFFF}, 0x0,
     {0xC000000000000000, 0xFFFF, 0x01}},
    {"larger quiet NaN wins", RESTA, {0xC000000000000001, 0x7FFF}, {0xC000000000000002, 0xFFFF}, 0x0,
     {0xC000000000000002, 0xFFFF, 0x00}},
    {"equal NaNs: the positive one", SUMA, {0xC000000000000005, 0xFFFF}, {0xC000000000000005, 0x7FFF}, 0x0,
     {0xC000000000000005, 0x7FFF, 0x00}},
    {"signalling NaN and a number", RESTA, {0x8000000000000000, 0x3FFF}, {0x8000000000000001, 0xFFFF}, 0x0,
     {0xC000000000000001, 0xFFFF, 0x01}},
    {"unnormal operand", SUMA, {0x4000000000000000, 0x3FFF}, {0x8000000000000000, 0x3FFF}, 0x0,
     {0xC000000000000000, 0xFFFF, 0x01}},
    {"pseudo-denormal + 0", SUMA, {0x8000000000000000, 0x0000}, {0x0000000000000000, 0x0000}, 0x0,
     {0x8000000000000000, 0x0001, 0x00}},
    {"tiny before rounding, not after: no underflow", PRODUCTO, {0x8000000040000000, 0x3FFF}, {0x7FFFFFFFC0000000, 0x0000}, 0x0,
     {0x8000000000000000, 0x0001, 0x20}},
    {"tiny after rounding, rounds to smallest normal", PRODUCTO, {0xC000000000000007, 0x3FFE}, {0xAAAAAAAAAAAAAAA4, 0x0001}, 0x0,
     {0x8000000000000000, 0x0001, 0x30}},
    {"exact subnormal product", PRODUCTO, {0x0040000000000000, 0x0000}, {0x8000000000000000, 0x3FFE}, 0x0,
     {0x0020000000000000, 0x0000, 0x00}},
    {"inexact subnormal product", PRODUCTO, {0x0000000000000003, 0x0000}, {0x8000000000000000, 0x3FFE}, 0x0,
     {0x0000000000000002, 0x0000, 0x30}},
    {"subnormal times subnormal", PRODUCTO, {0x0000000000000003, 0x0000}, {0x4000000000000000, 0x8000}, 0x0,
     {0x0000000000000000, 0x8000, 0x30}},
    {"product overflows", PRODUCTO, {0x8000000000000000, 0x7E7F}, {0x8000000000000000, 0x7E7F}, 0x0,
     {0x8000000000000000, 0x7FFF, 0x28}},
    {"product rounds up into the next binade", PRODUCTO, {0x8000000000000001, 0x3FFF}, {0xFFFFFFFFFFFFFFFE, 0x3FFE}, 0x0,
     {0x8000000000000000, 0x3FFF, 0x20}},
    {"0 * inf", PRODUCTO, {0x0000000000000000, 0x8000}, {0x8000000000000000, 0x7FFF}, 0x0,
     {0xC000000000000000, 0xFFFF, 0x01}},
    {"-0 * finite", PRODUCTO, {0x0000000000000000, 0x8000}, {0xC800000000000000, 0x4005}, 0x0,
     {0x0000000000000000, 0x8000, 0x00}},
    {"1 / 3", COCIENTE, {0x8000000000000000, 0x3FFF}, {0xC000000000000000, 0x4000}, 0x0,
     {0xAAAAAAAAAAAAAAAB, 0x3FFD, 0x20}},
    {"2 / 3", COCIENTE, {0x8000000000000000, 0x4000}, {0xC000000000000000, 0x4000}, 0x0,
     {0xAAAAAAAAAAAAAAAB, 0x3FFE, 0x20}},
    {"-1 / 0", COCIENTE, {0x8000000000000000, 0xBFFF}, {0x0000000000000000, 0x0000}, 0x0,
     {0x8000000000000000, 0xFFFF, 0x04}},
    {"0 / 0", COCIENTE, {0x0000000000000000, 0x0000}, {0x0000000000000000, 0x8000}, 0x0,
     {0xC000000000000000, 0xFFFF, 0x01}},
    {"inf / inf", COCIENTE, {0x8000000000000000, 0x7FFF}, {0x8000000000000000, 0xFFFF}, 0x0,
     {0xC000000000000000, 0xFFFF, 0x01}},
    {"inf / 0", COCIENTE, {0x8000000000000000, 0x7FFF}, {0x0000000000000000, 0x0000}, 0x0,
     {0x8000000000000000, 0x7FFF, 0x00}},
    {"quotient tie in the subnormals", COCIENTE, {0xB54D3BEA5AEEAFA1, 0x14C5}, {0xA000000000000000, 0x54C6}, 0x0,
     {0x122152CAA2B177F6, 0x0000, 0x30}},
    {"quotient overflows", COCIENTE, {0x8000000000000000, 0x7FFE}, {0x8000000000000000, 0x3FFE}, 0x0,
     {0x8000000000000000, 0x7FFF, 0x28}},
    {"largest / subnormal", COCIENTE, {0xFFFFFFFFFFFFFFFF, 0x7FFE}, {0x0000000000000001, 0x0000}, 0x0,
     {0x8000000000000000, 0x7FFF, 0x28}},
    {"quiet NaN < 1 is invalid", MENOR, {0xC000000000000000, 0x7FFF}, {0x8000000000000000, 0x3FFF}, 0x0,
     {0x0000000000000000, 0x0000, 0x01}},
    {"quiet NaN <= itself is invalid", MENOR_IGUAL, {0xC000000000000000, 0x7FFF}, {0xC000000000000000, 0x7FFF}, 0x0,
     {0x0000000000000000, 0x0000, 0x01}},
    {"quiet NaN == itself is quiet", IGUAL, {0xC000000000000000, 0x7FFF}, {0xC000000000000000, 0x7FFF}, 0x0,
     {0x0000000000000000, 0x0000, 0x00}},
    {"signalling NaN == 0 is invalid", IGUAL, {0x8000000000000001, 0x7FFF}, {0x0000000000000000, 0x0000}, 0x0,
     {0x0000000000000000, 0x0000, 0x01}},
    {"unnormal == itself is invalid", IGUAL, {0x4000000000000000, 0x3FFF}, {0x4000000000000000, 0x3FFF}, 0x0,
     {0x0000000000000000, 0x0000, 0x01}},
    {"+0 == -0", IGUAL, {0x0000000000000000, 0x0000}, {0x0000000000000000, 0x8000}, 0x0,
     {0x0000000000000001, 0x0000, 0x00}},
    {"-0 < +0 is false", MENOR, {0x0000000000000000, 0x8000}, {0x0000000000000000, 0x0000}, 0x0,
     {0x0000000000000000, 0x0000, 0x00}},
    {"-0 <= +0", MENOR_IGUAL, {0x0000000000000000, 0x8000}, {0x0000000000000000, 0x0000}, 0x0,
     {0x0000000000000001, 0x0000, 0x00}},
    {"pseudo-denormal == smallest normal", IGUAL, {0x8000000000000000, 0x0000}, {0x8000000000000000, 0x0001}, 0x0,
     {0x0000000000000001, 0x0000, 0x00}},
    {"-inf < -largest", MENOR, {0x8000000000000000, 0xFFFF}, {0xFFFFFFFFFFFFFFFF, 0xFFFE}, 0x0,
     {0x0000000000000001, 0x0000, 0x00}},
    {"-1 - unit < -1", MENOR, {0x8000000000000001, 0xBFFF}, {0x8000000000000000, 0xBFFF}, 0x0,
     {0x0000000000000001, 0x0000, 0x00}},
    {"subnormal < smallest normal", MENOR, {0x7FFFFFFFFFFFFFFF, 0x0000}, {0x8000000000000000, 0x0001}, 0x0,
     {0x0000000000000001, 0x0000, 0x00}},
    {"float smallest subnormal", DE_FLOAT, {0x0000000000000000, 0x0000}, {0x0000000000000000, 0x0000}, 0x1,
     {0x8000000000000000, 0x3F6A, 0x00}},
    {"float largest subnormal", DE_FLOAT, {0x0000000000000000, 0x0000}, {0x0000000000000000, 0x0000}, 0x807FFFFF,
     {0xFFFFFE0000000000, 0xBF80, 0x00}},
    {"float signalling NaN", DE_FLOAT, {0x0000000000000000, 0x0000}, {0x0000000000000000, 0x0000}, 0x7F800001,
     {0xC000010000000000, 0x7FFF, 0x01}},
    {"float -inf", DE_FLOAT, {0x0000000000000000, 0x0000}, {0x0000000000000000, 0x0000}, 0xFF800000,
     {0x8000000000000000, 0xFFFF, 0x00}},
    {"double smallest subnormal", DE_DOUBLE, {0x0000000000000000, 0x0000}, {0x0000000000000000, 0x0000}, 0x1,
     {0x8000000000000000, 0x3BCD, 0x00}},
    {"double signalling NaN", DE_DOUBLE, {0x0000000000000000, 0x0000}, {0x0000000000000000, 0x0000}, 0xFFF0000000000001,
     {0xC000000000000800, 0xFFFF, 0x01}},
    {"double largest", DE_DOUBLE, {0x0000000000000000, 0x0000}, {0x0000000000000000, 0x0000}, 0x7FEFFFFFFFFFFFFF,
     {0xFFFFFFFFFFFFF800, 0x43FE, 0x00}},
    {"int smallest", DE_ENTERO, {0x0000000000000000, 0x0000}, {0x0000000000000000, 0x0000}, 0x80000000,
     {0x8000000000000000, 0xC01E, 0x00}},
    {"int -1", DE_ENTERO, {0x0000000000000000, 0x0000}, {0x0000000000000000, 0x0000}, 0xFFFFFFFF,
     {0x8000000000000000, 0xBFFF, 0x00}},
    {"int largest", DE_ENTERO, {0x0000000000000000, 0x0000}, {0x0000000000000000, 0x0000}, 0x7FFFFFFF,
     {0xFFFFFFFE00000000, 0x401D, 0x00}},
    {"natural zero", DE_NATURAL, {0x0000000000000000, 0x0000}, {0x0000000000000000, 0x0000}, 0x0,
     {0x0000000000000000, 0x0000, 0x00}},
    {"natural one", DE_NATURAL, {0x0000000000000000, 0x0000}, {0x0000000000000000, 0x0000}, 0x1,
     {0x8000000000000000, 0x3FFF, 0x00}},
    {"natural below the sign bit", DE_NATURAL, {0x0000000000000000, 0x0000}, {0x0000000000000000, 0x0000},
     0x7FFFFFFFFFFFFFFF, {0xFFFFFFFFFFFFFFFE, 0x403D, 0x00}},
    {"natural sign bit alone", DE_NATURAL, {0x0000000000000000, 0x0000}, {0x0000000000000000, 0x0000},
     0x8000000000000000, {0x8000000000000000, 0x403E, 0x00}},
    {"natural largest", DE_NATURAL, {0x0000000000000000, 0x0000}, {0x0000000000000000, 0x0000},
     0xFFFFFFFFFFFFFFFF, {0xFFFFFFFFFFFFFFFF, 0x403E, 0x00}},
    {"to float: tie stays even", A_FLOAT, {0x8000008000000000, 0x3FFF}, {0x0000000000000000, 0x0000}, 0x0,
     {0x000000003F800000, 0x0000, 0x20}},
    {"to float: tie goes up", A_FLOAT, {0x8000018000000000, 0x3FFF}, {0x0000000000000000, 0x0000}, 0x0,
     {0x000000003F800002, 0x0000, 0x20}},
    {"to float: just above a tie", A_FLOAT, {0x8000008000000001, 0x3FFF}, {0x0000000000000000, 0x0000}, 0x0,
     {0x000000003F800001, 0x0000, 0x20}},
    {"to float: largest + half unit overflows", A_FLOAT, {0xFFFFFF8000000000, 0x407E}, {0x0000000000000000, 0x0000}, 0x0,
     {0x000000007F800000, 0x0000, 0x28}},
    {"to float: just below that", A_FLOAT, {0xFFFFFF7FFFFFFFFF, 0xC07E}, {0x0000000000000000, 0x0000}, 0x0,
     {0x00000000FF7FFFFF, 0x0000, 0x20}},
    {"to float: exact subnormal", A_FLOAT, {0x8000000000000000, 0x3F73}, {0x0000000000000000, 0x0000}, 0x0,
     {0x0000000000000200, 0x0000, 0x00}},
    {"to float: subnormal tie goes to 0", A_FLOAT, {0x8000000000000000, 0x3F69}, {0x0000000000000000, 0x0000}, 0x0,
     {0x0000000000000000, 0x0000, 0x30}},
    {"to float: subnormal tie goes up", A_FLOAT, {0xC000000000000000, 0x3F6A}, {0x0000000000000000, 0x0000}, 0x0,
     {0x0000000000000002, 0x0000, 0x30}},
    {"to float: rounds to smallest normal, not tiny", A_FLOAT, {0xFFFFFF8000000000, 0x3F80}, {0x0000000000000000, 0x0000}, 0x0,
     {0x0000000000800000, 0x0000, 0x20}},
    {"to float: rounds to smallest normal, tiny", A_FLOAT, {0xFFFFFF0000000001, 0x3F80}, {0x0000000000000000, 0x0000}, 0x0,
     {0x0000000000800000, 0x0000, 0x30}},
    {"to float: far below", A_FLOAT, {0x8000000000000000, 0x0001}, {0x0000000000000000, 0x0000}, 0x0,
     {0x0000000000000000, 0x0000, 0x30}},
    {"to float: quiet NaN payload", A_FLOAT, {0xC123456789ABCDEF, 0xFFFF}, {0x0000000000000000, 0x0000}, 0x0,
     {0x00000000FFC12345, 0x0000, 0x00}},
    {"to float: signalling NaN", A_FLOAT, {0x8000000000000001, 0x7FFF}, {0x0000000000000000, 0x0000}, 0x0,
     {0x000000007FC00000, 0x0000, 0x01}},
    {"to float: unnormal", A_FLOAT, {0x4000000000000000, 0x3FFF}, {0x0000000000000000, 0x0000}, 0x0,
     {0x00000000FFC00000, 0x0000, 0x01}},
    {"truncate 2^31 - 2^-32", TRUNCAR, {0xFFFFFFFFFFFFFFFF, 0x401D}, {0x0000000000000000, 0x0000}, 0x0,
     {0x000000007FFFFFFF, 0x0000, 0x20}},
    {"truncate 2^31", TRUNCAR, {0x8000000000000000, 0x401E}, {0x0000000000000000, 0x0000}, 0x0,
     {0x0000000080000000, 0x0000, 0x01}},
    {"truncate -2^31 - 1/2", TRUNCAR, {0x8000000080000000, 0xC01E}, {0x0000000000000000, 0x0000}, 0x0,
     {0x0000000080000000, 0x0000, 0x20}},
    {"truncate -2^31 - 1", TRUNCAR, {0x8000000100000000, 0xC01E}, {0x0000000000000000, 0x0000}, 0x0,
     {0x0000000080000000, 0x0000, 0x01}},
    {"truncate -2.5", TRUNCAR, {0xA000000000000000, 0xC000}, {0x0000000000000000, 0x0000}, 0x0,
     {0x00000000FFFFFFFE, 0x0000, 0x20}},
    {"truncate 1/2", TRUNCAR, {0x8000000000000000, 0x3FFE}, {0x0000000000000000, 0x0000}, 0x0,
     {0x0000000000000000, 0x0000, 0x20}},
    {"truncate -0", TRUNCAR, {0x0000000000000000, 0x8000}, {0x0000000000000000, 0x0000}, 0x0,
     {0x0000000000000000, 0x0000, 0x00}},
    {"truncate NaN", TRUNCAR, {0xC000000000000000, 0x7FFF}, {0x0000000000000000, 0x0000}, 0x0,
     {0x0000000080000000, 0x0000, 0x01}},
    {"truncate inf", TRUNCAR, {0x8000000000000000, 0xFFFF}, {0x0000000000000000, 0x0000}, 0x0,
     {0x0000000080000000, 0x0000, 0x01}},
};
// clang-format on

TEST(Ext80, CasosDuros) {
  // The checks are EXPECT, not ASSERT, so one wrong row does not hide the rows after it.
  for (const CasoDuro& c : duros) {
    // Filled by position, so the order here must follow Caso's fields. The name and the expected
    // result stay behind in c, and the same k goes to both implementations.
    Caso k{c.op, c.a, c.b, c.bits};
    Resultado sw = por_software(k);
    // The two labels must follow the order of the two results before them: the table's value is
    // "expected", sw is "software".
    EXPECT_TRUE(sw == c.esperado)
        << c.nombre << ": " << describir(k, c.esperado, sw, "expected", "software");
#if EXT80_HAY_X87
    // Checking the table as well tells two failures apart: if only the software check fails, the
    // arithmetic disagrees with the processor; if this one fails, the row does. Here the hardware
    // is the reference, so it comes first in the message.
    Resultado hw = por_hardware(k);
    EXPECT_TRUE(hw == c.esperado)
        << c.nombre
        << ", the table itself: " << describir(k, hw, c.esperado, "hardware", "table");
#endif
  }
}

#if EXT80_HAY_X87
// A modest run of the differential generator; the long ones are
// diferencial_ext80's.
TEST(Ext80, AlAzarContraElX87) {
  // The counter is cast to Operacion and also indexes nombre, so the operations must be numbered
  // from 0 without gaps and the names kept in the same order.
  for (int op = 0; op < OPERACIONES; ++op) {
    // A new generator for each operation, seeded by a constant plus its number. The seed depends
    // neither on the clock nor on how many cases the other operations drew, so changing the count
    // for one does not shift the others.
    Generador g(20261222u + unsigned(op));
    int malas = 0;
    std::string primera;
    for (int i = 0; i < 200000; ++i) {
      Caso k = g.caso(Operacion(op));
      // Both run on the same k, and the hardware's answer is the one taken as right.
      Resultado hw = por_hardware(k), sw = por_software(k);
      // The && keeps the increment from running when the results agree, so malas counts mismatches
      // only. The postfix form yields the old count: the first mismatch sees 0 and is described,
      // the second sees 1 and is only counted.
      if (!(hw == sw) && malas++ == 0) primera = describir(k, hw, sw);
    }
    // Checked once per operation, after the loop, so a broken operation gives one failure with a
    // total and a first example rather than up to 200000 messages.
    EXPECT_EQ(malas, 0) << nombre[op] << ", first: " << primera;
  }
}
#endif

// Where a trapped operation resumes. Trampas fills it with setjmp just before each operation and
// atrapar jumps through it, so it is valid only while that test is still running. It is global
// because the handler receives nothing but the exception bits.
std::jmp_buf salto;
// What the handler was told, or 0 if it was not called. Being global, it keeps its value across
// the longjmp; a non-volatile local of the test, changed after setjmp, would be indeterminate.
unsigned atrapada;
// Leaves the trapped operation by a jump instead of ending the program. The jump runs no
// destructors, so the functions it skips must hold no objects that need one.
[[noreturn]] void atrapar(unsigned excepcion) {
  // Stored before the jump, since nothing after longjmp runs.
  atrapada = excepcion;
  // The 1 becomes setjmp's second return value, which sends the test past the operation.
  std::longjmp(salto, 1);
}

// Flags accumulate over earlier ones; a trapped one ends the operation
// through the handler, which is told the trapped bits only.
TEST(Ext80, Trampas) {
  // A set bit means trapped, the opposite of the x87 control word, where a set bit masks the
  // exception. Underflow and inexact are left out, so they only leave their flags.
  const unsigned PROGRAMAS = EXT80_INVALIDA | EXT80_DIVISION_CERO | EXT80_DESBORDE;
  // The values are 1, 0, 3, 2^16383, three times the smallest subnormal, and 1/2. enorme * tres is
  // 3 * 2^16383, beyond the largest finite value, which lies just under 2^16384. diminuto * medio
  // is one and a half smallest units, which cannot be held exactly, so it both underflows and is
  // inexact.
  const ext80 uno{0x8000000000000000ull, 0x3FFF}, cero{0, 0},
      tres{0xC000000000000000ull, 0x4000}, enorme{0x8000000000000000ull, 0x7FFE},
      diminuto{3, 0}, medio{0x8000000000000000ull, 0x3FFE};
  struct {
    const char* nombre;
    unsigned trampas;
    ext80 (*op)(ext80, ext80);
    ext80 a, b;
    // First the bits the handler must receive, 0 when it must not be called; then the flags the
    // operation itself must add. They differ in the overflow case: the handler is told of the
    // overflow alone, though inexact is recorded too.
    unsigned atrapada, excepciones;
  } casos[] = {
      {"1/0", PROGRAMAS, ext80_dividir, uno, cero, EXT80_DIVISION_CERO, EXT80_DIVISION_CERO},
      {"0/0", PROGRAMAS, ext80_dividir, cero, cero, EXT80_INVALIDA, EXT80_INVALIDA},
      {"overflow", PROGRAMAS, ext80_multiplicar, enorme, tres, EXT80_DESBORDE,
       EXT80_DESBORDE | EXT80_INEXACTA},
      {"underflow passes", PROGRAMAS, ext80_multiplicar, diminuto, medio, 0,
       EXT80_SUBDESBORDE | EXT80_INEXACTA},
      {"inexact passes", PROGRAMAS, ext80_dividir, uno, tres, 0, EXT80_INEXACTA},
      {"inexact trapped", EXT80_INEXACTA, ext80_dividir, uno, tres, EXT80_INEXACTA,
       EXT80_INEXACTA},
      {"nothing trapped", 0, ext80_dividir, uno, cero, 0, EXT80_DIVISION_CERO},
  };
  // The mask and the handler are globals shared with the other tests in the process, so both are
  // saved here and put back at the end.
  unsigned trampas = ext80_trampas;
  void (*al_atrapar)(unsigned) = ext80_al_atrapar;
  // Installed before the loop, so that every trap comes back through salto and not through the
  // handler that was there before.
  ext80_al_atrapar = atrapar;
  for (const auto& c : casos) {
    ext80_trampas = c.trampas;
    // Set afresh for each case, so flags do not carry over from the one before.
    ext80_excepciones = 0x02;  // an earlier bit, which must stay
    // Cleared because a case that does not trap never writes it, and would otherwise show the
    // previous case's bits.
    atrapada = 0;
    // setjmp first returns 0 and the operation runs, its result discarded. If it traps, control
    // comes back here with 1, the condition is false and the operation is not run again. Either
    // way the checks below follow. No local changes between setjmp and the jump, so c and the
    // saved globals are still good afterwards.
    if (setjmp(salto) == 0) c.op(c.a, c.b);
    EXPECT_EQ(atrapada, c.atrapada) << c.nombre;
    // Holds for trapped cases too: the flags must already be recorded when the handler is called,
    // since it does not return. For overflow the total is the earlier 0x02 with overflow and
    // inexact added.
    EXPECT_EQ(ext80_excepciones, c.excepciones | 0x02) << c.nombre;
  }
  // Reached even when a check fails, because EXPECT does not leave the function. An ASSERT in the
  // loop would return early and leave atrapar installed, with salto pointing into a finished call.
  ext80_trampas = trampas;
  ext80_al_atrapar = al_atrapar;
}

}  // namespace
