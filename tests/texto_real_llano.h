// The number output rule step by step in the extended type, each digit
// taken by truncation and the rest times ten: the plain form against which
// the program's integer digit loop is checked, float by float.
#pragma once

#include <cstddef>

std::size_t texto_real_llano(float x, char* out);
