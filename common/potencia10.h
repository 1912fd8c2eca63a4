// 10^n by square-and-multiply, in the precision of T: a product starts at 1
// and a base at 10; for each bit of n from the lowest the product takes the
// base if the bit is set, and the base is squared while higher bits remain.
// Each product and square is rounded to T, so the result is the rule's own,
// not the nearest T to 10^n.
#pragma once

template <typename T>
T potencia10(unsigned n) {
  T producto = 1;
  T base = 10;
  while (n != 0) {
    if (n & 1u) producto = producto * base;
    n >>= 1;
    if (n != 0) base = base * base;
  }
  return producto;
}
