// Number output rule: a single-precision value written with up to six
// places after the decimal point (not six significant digits), trailing
// zeros dropped, in scientific notation outside 1e-4 .. 1e7 (roughly).
#pragma once

#include <cstddef>

enum { TEXTO_REAL_MAX = 24 };

// Writes the text of x into out (not terminated) and returns its length,
// at most TEXTO_REAL_MAX bytes. out must have room for TEXTO_REAL_MAX
// bytes: those after the text may be written too.
std::size_t texto_real(float x, char* out);
