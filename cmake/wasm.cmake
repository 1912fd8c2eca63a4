# WebAssembly under node, built with Debian's emscripten:
#   emcmake cmake -S . -B build-wasm && cmake --build build-wasm
#   node build-wasm/vaptab.js
# No x87 here either: the software extended type computes every
# intermediate, bit for bit what the x86-64 build computes.

add_link_options(
  -sENVIRONMENT=node
  # The standard streams are node's own descriptors 0, 1 and 2. The default
  # console device would decode the bytes as UTF-8 (0xF8 is no UTF-8), hold
  # a prompt back until a line feed, add a line feed of its own, and fail a
  # read of a pipe that has nothing in it yet.
  -sNODERAWFS=1
  # main's return and _exit reach node as the exit status, and nothing that
  # was delivered is left behind in the runtime.
  -sEXIT_RUNTIME=1
  # Node 18 and later have fetch(), which this emscripten would take for
  # loading the .wasm beside the script; a synchronous load reads the file.
  -sWASM_ASYNC_COMPILATION=0
)

# Debian's emscripten runs its JavaScript optimizer (acorn) from Debian's
# node modules; a node installed from elsewhere does not look there, and
# the optimized link would fail.
if(EXISTS /usr/share/nodejs/acorn AND CMAKE_CROSSCOMPILING_EMULATOR)
  execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} -e "require('acorn')"
                  RESULT_VARIABLE sin_acorn OUTPUT_QUIET ERROR_QUIET)
  if(sin_acorn)
    set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_C_LINKER_LAUNCHER})
  endif()
endif()

# The test suite drives host tools (tmux, valgrind) around host binaries;
# this build makes the programs only, unless asked for more.
set(BUILD_TESTING OFF CACHE BOOL "Build the test suite")
