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
