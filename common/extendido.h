// Extended precision: every intermediate of both programs is an x87 80-bit
// value with a 64-bit significand, rounded to nearest even after each step.
#pragma once

#include <cfloat>

static_assert(LDBL_MANT_DIG == 64,
              "the lookups and number rules need x87 extended precision "
              "(long double with a 64-bit significand)");

typedef long double ext;
