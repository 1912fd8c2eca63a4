// The two answers of vaptab that are not a state, shared by the dialogue
// and by the batch program, which writes them in its message column.
#pragma once

#define PRESION_FUERA_DE_RANGO "PRESION FUERA DE RANGO"
#define VALOR_FUERA_DE_TABLA "EL VALOR NO ESTA AL MENOS EN UNA TABLA"
