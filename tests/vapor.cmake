# The library's tests (included by tests/CMakeLists.txt).
if(EMSCRIPTEN)
  return()
endif()

# The hostile host, a C99 program: built wherever the library is, so that
# the cross builds run it under qemu and wine (.ci/plataformas.sh).
add_executable(vapor_anfitrion vapor_anfitrion.c)
set_target_properties(vapor_anfitrion PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON
                      C_EXTENSIONS OFF RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
target_compile_options(vapor_anfitrion PRIVATE -pedantic)
target_link_libraries(vapor_anfitrion PRIVATE vapor)
if(WIN32)
  # Beside vapor.dll, as wine looks for it there.
  set_target_properties(vapor_anfitrion PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_options(vapor_anfitrion PRIVATE -static)
endif()
# The sanitizers' C++ checks in the library need their C++ runtime at link time.
if(SANITIZE OR FUZZ)
  set_target_properties(vapor_anfitrion PROPERTIES LINKER_LANGUAGE CXX)
endif()
add_test(NAME vapor_anfitrion COMMAND vapor_anfitrion)

# Eight threads at once, compiled as C++ against the C header.
find_package(Threads)
if(Threads_FOUND AND NOT EMSCRIPTEN)
  add_executable(vapor_hilos vapor_hilos.cpp)
  target_link_libraries(vapor_hilos PRIVATE vapor Threads::Threads)
  set_target_properties(vapor_hilos PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  add_test(NAME vapor_hilos COMMAND vapor_hilos)
endif()

# The edge and the differential against the programs' dialogues.
if(GTest_FOUND)
  add_executable(pruebas_vapor test_vapor.cpp diferencial_vapor.cpp)
  target_link_libraries(pruebas_vapor PRIVATE vapor vaptab_nucleo liqvap_nucleo apoyo_pruebas
                        GTest::gtest_main)
  set_target_properties(pruebas_vapor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  gtest_discover_tests(pruebas_vapor DISCOVERY_TIMEOUT 30)
endif()

# The shared library's names and needs, and the installed library used by
# a consumer through pkg-config and find_package.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT SANITIZE AND NOT FUZZ)
  get_target_property(tipo extendido INTERFACE_COMPILE_DEFINITIONS)
  set(permitido "")
  if("EXTENDIDO_SOFTWARE" IN_LIST tipo)
    set(permitido abort)
  endif()
  add_test(NAME vapor_biblioteca
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/vapor_biblioteca.sh $<TARGET_FILE:vapor>
            ${CMAKE_SOURCE_DIR}/vapor/vapor.h ${CMAKE_BINARY_DIR} ${permitido})
  set_tests_properties(vapor_biblioteca PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()

# vapor(3) as man shows it: no warning, this release, the contract's words.
find_program(GROFF groff)
if(GROFF AND NOT CMAKE_CROSSCOMPILING)
  foreach(idioma "" es)
    set(esperado "vapor_vaptab|vapor_liqvap|¡VALOR FUERA DE RANGO!|pkg-config|ENVIRONMENT")
    set(nombre vapor)
    if(idioma)
      set(esperado "vapor_vaptab|vapor_liqvap|¡VALOR FUERA DE RANGO!|pkg-config|ENTORNO")
      set(nombre vapor-${idioma})
    endif()
    add_test(NAME manual_${nombre}_3
      COMMAND ${CMAKE_COMMAND} -DMODO=comprobar -DPROGRAMA=${GROFF}
              -DENTRADA=${CMAKE_SOURCE_DIR}/docs/${idioma}/vapor.3 "-DESPERADO=${esperado}"
              "-DVERSION=vapor ${VAPOR_VERSION}"
              -P ${CMAKE_SOURCE_DIR}/cmake/documento.cmake)
  endforeach()
endif()
