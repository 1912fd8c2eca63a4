// One line on standard error, "NAME: part part...": how the programs and
// vaplote report what they cannot do. The parts are joined as they are,
// the whole cut to fit AVISO_MAX bytes with its line end, which is LF, or
// CR LF where the console's rule wants it (standard error a file or pipe).
#pragma once

#include <cstddef>
#include <initializer_list>

enum { AVISO_MAX = 1024 };

// The line, in linea, which has room for AVISO_MAX bytes (the caller's
// array: no check can see its size); its length.
std::size_t componer_aviso(char* linea, const char* nombre,
                           std::initializer_list<const char*> partes, bool crlf);

// The line, written to standard error. Standard error failing too leaves
// nothing else to tell; the exit status does.
void escribir_aviso(const char* nombre, std::initializer_list<const char*> partes,
                    bool crlf = false);
