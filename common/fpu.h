// Floating-point environment shared by both programs: extended precision,
// round to nearest, and traps on invalid operation, division by zero and
// overflow. A trap ends the program with the console's fault messages.
#pragma once

// Sets precision and rounding, unmasks the three traps and installs what
// reports them: the hardware's trap on x86, the software type's elsewhere.
void fpu_preparar();

// Writes "Floating point error: <nombre>." and "Abnormal program
// termination" to standard error, with CR LF, and ends the program with
// status 3 at once: output still held in the console buffer is not
// delivered. nombre is "Domain", "Divide by 0" or "Overflow".
[[noreturn]] void fpu_fallar(const char* nombre);
