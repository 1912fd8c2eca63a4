// vaptab: properties of superheated water vapour, looked up by pressure
// and one of T, v, u, h, s in the built-in steam table.
#include "programa.h"
#include "vaptab.h"

int main() { return programa("vaptab", vaptab::ciclo); }
