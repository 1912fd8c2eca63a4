// Floating-point environment shared by both programs: extended precision,
// round to nearest, and traps on invalid operation, division by zero and
// overflow. A trap ends the program with the console's fault messages.
//
// One way of trapping per build, each in its own file, chosen by the build:
// fpu_software.cpp (the software type raises its own traps), fpu_posix.cpp
// (the x87 and SSE traps through SIGFPE) and fpu_windows.cpp (the same
// traps through a vectored exception handler). The report is the same for
// all three (fpu_fallar.cpp).
#pragma once

// Sets precision and rounding, unmasks the three traps and installs what
// reports them.
void fpu_preparar();

// Writes "Floating point error: <nombre>." and "Abnormal program
// termination" to standard error, with CR LF, and ends the program with
// status 3 at once: output still held in the console buffer is not
// delivered. nombre is the fault's name in the report: one of the FPU_*
// names below, by every caller.
[[noreturn]] void fpu_fallar(const char* nombre);

// The three names of a trapped fault in its report.
constexpr const char FPU_DOMINIO[] = "Domain";
constexpr const char FPU_DIVISION_CERO[] = "Divide by 0";
constexpr const char FPU_DESBORDE[] = "Overflow";
