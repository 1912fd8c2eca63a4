#!/bin/bash
# A whole session of several cycles under valgrind: no heap allocation at
# all (the C runtime's start-up included) and no memory error.
#   sin_memoria.sh PROGRAM INPUT
set -eu
informe=$(valgrind --error-exitcode=9 "$1" <"$2" 2>&1 >/dev/null)
echo "$informe" | grep -E "heap usage|ERROR SUMMARY"
echo "$informe" | grep -q "total heap usage: 0 allocs, 0 frees, 0 bytes allocated"
echo "$informe" | grep -q "ERROR SUMMARY: 0 errors"
