// The answers of a question-and-answer cycle, with what both programs do
// when an answer is not usable: text where a number is asked gives a
// message and the rest of that line is dropped; the end of the input ends
// the program, so a cycle never repeats without reading.
#pragma once

#include "consola.h"

enum Paso {
  SIGUE,   // the answer was read and may be used
  CORTA,   // a message was written: go on with the repeat question
  TERMINA  // the input has ended: the program ends normally
};

// Reads a number; on text, writes the invalid-data message.
Paso pedir_real(Consola& c, float& x);

// Reads a menu selection from 1 to mayor; on text, the invalid-data
// message, and on any other number, the invalid-selection message.
Paso pedir_seleccion(Consola& c, int mayor, int& sel);

// Writes the repeat question and reads the answer: its first non-blank
// byte, dropping the rest of that word ("si" answers 's'). True when
// another cycle is wanted; false on any other answer or at end of input.
bool pedir_otra(Consola& c, const Texto& pregunta, char& resp);

// The result block: for each of the n lines its label, its value by the
// number output rule and its unit text, with nothing between them.
void escribir_resultado(Consola& c, const Texto etiqueta[], const float valor[],
                        const Texto unidad[], int n);

// One lookup up to the repeat question; false when the input has ended.
typedef bool (*Consulta)(Consola& c);

// The question-and-answer cycle: resp starts as 's' and is tested before
// every cycle, so the first always runs; each cycle is a lookup and the
// repeat question, until the answer is neither 's' nor 'S' or the input ends.
void repetir(Consola& c, Consulta consulta, const Texto& pregunta, char& resp);
