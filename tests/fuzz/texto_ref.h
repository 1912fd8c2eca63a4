// The number output rule once more, over exact arithmetic (exacto.h): each
// step of the scaling, the rounding term and the digit loop rounded to the
// extended format as the rule says, so that the text predicted is the
// rule's, whatever the machine's own arithmetic does.
#pragma once

#include <string>

std::string ref_texto(float x);
