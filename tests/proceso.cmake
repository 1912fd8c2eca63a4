# Runs PROGRAMA with ENTRADA on its standard input and compares what it
# writes with ESPERADO, byte for byte.
execute_process(COMMAND ${PROGRAMA}
  INPUT_FILE ${ENTRADA}
  OUTPUT_FILE ${ESPERADO}.obtenido
  RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
  message(FATAL_ERROR "${PROGRAMA} ended with status ${estado}, not 0")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
  ${ESPERADO} ${ESPERADO}.obtenido RESULT_VARIABLE distinto)
if(distinto)
  message(FATAL_ERROR "${PROGRAMA}: output differs from ${ESPERADO}")
endif()
file(REMOVE ${ESPERADO}.obtenido)
