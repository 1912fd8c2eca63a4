// What each program's main does around its cycle: the floating-point
// setup, the console on standard input and output, and the normal end.
#pragma once

#include "consola.h"

// Runs ciclo on the process's console; returns the exit status, 0. nombre
// is the program's name in the message of a failed read or write, which
// ends the program with status 1 instead.
int programa(const char* nombre, void (*ciclo)(Consola& c));
