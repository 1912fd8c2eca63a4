// The process's standard streams as the platform gives them: POSIX file
// descriptors, the Windows console or pipes, or the terminal of a web page.
// Each platform has one file that defines these; the console layer above
// them is the same everywhere.
#pragma once

#include <cstddef>

// Once, before the first read or write: binary streams, console modes.
void sistema_iniciar();

// Up to n bytes of standard input, waiting until some arrive: the count,
// 0 at the end of the input, or -1 on a read error (sistema_razon says why).
long sistema_leer(unsigned char* buf, std::size_t n);

// All n bytes to standard output (fd 1) or standard error (fd 2), waiting
// as long as the reader needs: true when every byte went out, false on a
// write error (sistema_razon says why).
bool sistema_escribir(int fd, const char* p, std::size_t n);

// True when standard output is a terminal as the user's host sees it.
bool sistema_terminal();

// The same for standard error, which decides the line end of the messages
// written there.
bool sistema_terminal_error();

// Clears the terminal's screen and puts the cursor in the top-left corner.
// Requires sistema_terminal() (REQUIERE). False on a write error.
bool sistema_borrar_pantalla();

// The reason of the last failed read or write, as a short text.
const char* sistema_razon();
