// Worked examples of the rules that the references must reproduce before
// any fuzzing: the oracles are held to known answers, not only to the
// programs, so that a mistake shared by both cannot pass unnoticed.
#pragma once

// Aborts, naming the example, if a reference gets one wrong.
void comprobar_ejemplos();
