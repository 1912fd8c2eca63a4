// Floating-point environment shared by both programs: extended precision,
// round to nearest, and traps on invalid operation, division by zero and
// overflow. A trap ends the program with the console's fault messages.
#pragma once

// Unmasks the three traps and installs the handler that reports them.
void fpu_preparar();

// What the handler writes to standard error for a fault code of SIGFPE,
// with CR LF line ends; exposed so that the text can be checked.
const char* fpu_nombre_fallo(int si_code);
