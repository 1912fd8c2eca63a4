// No floating-point unit to control (WebAssembly: always to nearest, never
// trapping, no flags to read): only the software type's traps and flags.
#include "entorno.h"
#include "entorno_ext80.h"

void entorno_entrar(Entorno& e) { entrar_ext80(e); }

bool entorno_salir(const Entorno& e) { return salir_ext80(e); }
