// The question-and-answer cycle of liqvap.
#pragma once

#include "consola.h"

namespace liqvap {

// Runs cycles until the user declines another lookup or the input ends.
void ciclo(Consola& c);

}  // namespace liqvap
