// liqvap: properties of saturated water and steam, looked up by any one of
// eleven saturation properties in the built-in steam table.
#include "liqvap.h"
#include "programa.h"

int main() { return programa("liqvap", liqvap::ciclo); }
