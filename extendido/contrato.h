// The preconditions that a header states, checked where a broken one can
// be caught at its cause: REQUIERE(condition) stops the program with the
// condition's text in debug builds and in the instrumented ones (fuzzing,
// sanitizers: CMake defines CONTRATOS there). In a release build it is
// nothing at all, so the bytes written and the speed stay as they are.
// It lives on the ground floor so that every floor, extendido/ too, can
// check its own contracts.
#pragma once

#if defined(NDEBUG) && !defined(CONTRATOS)
#define REQUIERE(condicion) static_cast<void>(0)
constexpr bool CONTRATOS_ACTIVOS = false;
#else
constexpr bool CONTRATOS_ACTIVOS = true;
#include <cstdio>
#include <cstdlib>
#define REQUIERE(condicion)                                                             \
  ((condicion)                                                                          \
       ? static_cast<void>(0)                                                           \
       : (std::fprintf(stderr, "%s:%d: requires %s\n", __FILE__, __LINE__, #condicion), \
          std::abort()))
#endif
