// The session fixtures: fixtures/NAME.in, the bytes a user types, and
// fixtures/NAME.out, the exact bytes the program writes.
#pragma once

#include <string>

// The bytes of one fixture file ("vaptab_ejemplos.in"), as they are. A
// missing file ends the test program with its name: a test must never
// compare against an empty expectation.
std::string leer_fixture(const std::string& archivo);
