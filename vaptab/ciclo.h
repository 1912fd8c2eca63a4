// The question-and-answer cycle of vaptab.
#pragma once

#include "consola.h"

namespace vaptab {

// Runs cycles until the user declines another lookup or the input ends.
void ciclo(Consola& c);

}  // namespace vaptab
