// Lookup in the saturation table by any one of its eleven columns.
#pragma once

namespace liqvap {

// When val lies between rows 0 and 69 of column col (0 to 10), both
// inclusive, fills res with the eleven properties interpolated between the
// first pair of rows whose far row reaches val, and returns true. Otherwise
// returns false and leaves res untouched.
bool buscar(int col, float val, float res[11]);

}  // namespace liqvap
