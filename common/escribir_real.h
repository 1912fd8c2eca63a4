// Number output rule: a single-precision value written with up to six
// places after the decimal point (not six significant digits), trailing
// zeros dropped. Fixed notation exactly when 10^-4 < |x| < 2^24: from
// 0.000100000005 (0x38D1B718, the float above 0.0001f; 0.0001f itself,
// 9.99999975e-05, is written 1e-04) to 16777215 (16777216 is written
// 1.677722e+07). Scientific notation for every other nonzero value; zero
// is written 0.
#pragma once

#include <cstddef>
#include <cstdint>

enum { TEXTO_REAL_MAX = 24 };

// Writes the text of x into out (not terminated) and returns its length,
// at most TEXTO_REAL_MAX bytes. out must have room for TEXTO_REAL_MAX
// bytes: those after the text may be written too.
std::size_t texto_real(float x, char* out);

// For the tests: the power 10^n (n from 0 to 44) that the text of a float
// is scaled by, as a 64-bit significand and a binary exponent (significando
// x 2^(exponente - 63)). It must be the extended type's square-and-multiply
// 10^n, bit for bit.
void potencia10_redondeada(int n, std::uint64_t& significando, int& exponente);
