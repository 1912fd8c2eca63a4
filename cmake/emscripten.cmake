# Every emscripten build, for node or for a web page.
#
# Debian's emscripten runs its JavaScript optimizer (acorn) from Debian's
# node modules; a node installed from elsewhere does not look there, and
# the optimized link would fail. Set before the programs are made, so that
# every target links through it.
if(EXISTS /usr/share/nodejs/acorn AND CMAKE_CROSSCOMPILING_EMULATOR)
  execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} -e "require('acorn')"
                  RESULT_VARIABLE sin_acorn OUTPUT_QUIET ERROR_QUIET)
  if(sin_acorn)
    set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_C_LINKER_LAUNCHER})
  endif()
endif()
