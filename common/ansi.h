// The ANSI sequence that clears a terminal's screen and puts the cursor in
// its top-left corner: a terminal's clear wherever the platform has no
// other, and the console's own over any sink that is a terminal.
#pragma once

constexpr char ANSI_BORRAR_PANTALLA[] = "\x1B[H\x1B[2J";
