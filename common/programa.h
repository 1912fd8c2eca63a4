// What each program's main does around its cycle: the floating-point
// setup, the console on standard input and output, and the normal end.
#pragma once

#include "consola.h"

// Runs ciclo on the process's console; returns the exit status, 0.
int programa(void (*ciclo)(Consola& c));
