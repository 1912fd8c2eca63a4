// Integer reading rule: decimal, octal after a leading 0, hexadecimal after
// 0x; accumulated in 32 bits with wrap-around and kept to the low 16 bits.
#pragma once

#include "entrada.h"

Lectura leer_entero(Entrada& in, short& x);
