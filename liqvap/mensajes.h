// The answer of liqvap that is not a state, shared by the dialogue and by
// the batch program, which writes it in its message column. Code page 437.
#pragma once

#include "salida.h"

#define VALOR_FUERA_DE_RANGO ABRE_EXCLAMACION "VALOR FUERA DE RANGO!"
