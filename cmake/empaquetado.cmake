# What `cmake --install` puts under a prefix, and the packages CPack makes of
# it: a Debian package from a Linux build, a zip from the mingw-w64 build.
#   cpack --config build/CPackConfig.cmake -G DEB
#   cpack --config build-windows/CPackConfig.cmake -G ZIP

set(paquete vaptab-liqvap)
set(manuales vaptab liqvap)
set(hechos ${CMAKE_BINARY_DIR}/documentos)

# A document made at build time from ENTRADA by cmake/documento.cmake.
set(documentos)
function(documento salida modo entrada)
  add_custom_command(OUTPUT ${hechos}/${salida}
    COMMAND ${CMAKE_COMMAND} -DMODO=${modo} -DENTRADA=${entrada}
            -DSALIDA=${hechos}/${salida} "-DPROGRAMA=${ARGN}"
            -P ${CMAKE_SOURCE_DIR}/cmake/documento.cmake
    DEPENDS ${entrada} ${CMAKE_SOURCE_DIR}/cmake/documento.cmake VERBATIM)
  set(documentos ${documentos} ${hechos}/${salida} PARENT_SCOPE)
endfunction()

# groff sets the pages as text for Windows and, where tests run, checks
# that man shows them without a warning.
find_program(GROFF groff)

if(WIN32)
  # No man on Windows: each page set as text beside the programs, with the
  # readme and the copyright notice, all as Windows text files.
  documento(LEEME.txt windows ${CMAKE_SOURCE_DIR}/docs/LEEME.txt)
  documento(COPYRIGHT.txt windows ${CMAKE_SOURCE_DIR}/docs/copyright)
  if(GROFF)
    foreach(m ${manuales})
      documento(${m}.txt texto ${CMAKE_SOURCE_DIR}/docs/${m}.1 ${GROFF})
    endforeach()
    install(FILES ${documentos} DESTINATION .)
  else()
    message(WARNING "groff not found: the manual pages go into the zip as man "
                    "source, not as text (apt-get install groff-base)")
    install(FILES ${documentos} docs/vaptab.1 docs/liqvap.1 DESTINATION .)
  endif()
else()
  # Pages and changelog compressed, as man reads them and Debian wants them.
  set(doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/${paquete})
  find_program(GZIP gzip)
  if(GZIP)
    foreach(m ${manuales})
      documento(${m}.1.gz gzip ${CMAKE_SOURCE_DIR}/docs/${m}.1 ${GZIP})
    endforeach()
    install(FILES ${documentos} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    documento(changelog.Debian.gz gzip ${CMAKE_SOURCE_DIR}/docs/changelog.Debian ${GZIP})
    install(FILES ${hechos}/changelog.Debian.gz DESTINATION ${doc})
  else()
    message(STATUS "gzip not found: the manual pages are installed uncompressed")
    install(FILES docs/vaptab.1 docs/liqvap.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES docs/changelog.Debian DESTINATION ${doc})
  endif()
  install(FILES docs/copyright DESTINATION ${doc})
endif()
add_custom_target(documentos ALL DEPENDS ${documentos})

if(BUILD_TESTING AND NOT CMAKE_CROSSCOMPILING)
  if(GROFF)
    foreach(m ${manuales})
      add_test(NAME manual_${m}
        COMMAND ${CMAKE_COMMAND} -DMODO=comprobar -DPROGRAMA=${GROFF}
                -DENTRADA=${CMAKE_SOURCE_DIR}/docs/${m}.1
                -P ${CMAKE_SOURCE_DIR}/cmake/documento.cmake)
    endforeach()
  else()
    message(STATUS "groff not found: the manual pages are not checked "
                   "(apt-get install groff-base)")
  endif()
endif()

# The package. Its text is in both languages: the programs talk Spanish,
# their pages are in English.
set(CPACK_PACKAGE_NAME ${paquete})
set(CPACK_PACKAGE_VENDOR "vaptab and liqvap maintainers")
set(CPACK_PACKAGE_CONTACT
    "Seed b36b5dd8 maintainers <maintainers@users.noreply.c-seed-b36b5dd8.example>"
    CACHE STRING "Maintainer of the packages")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "steam tables at the terminal / tablas de vapor de agua en la consola")
set(CPACK_PACKAGE_DESCRIPTION
"vaptab looks up superheated water vapour from its pressure and one of T,
v, u, h or s; liqvap looks up saturated liquid and vapour from any one of
eleven properties. Both interpolate linearly in built-in steam tables and
talk Spanish.

vaptab da el estado del vapor de agua sobrecalentado a partir de la presión
y de una de T, v, u, h o s; liqvap da el líquido y el vapor saturados a
partir de cualquiera de once propiedades. Ambos interpolan linealmente en
tablas de vapor incorporadas y hablan en español.")
set(CPACK_STRIP_FILES ON)
# The package lands in the build tree, wherever cpack is run from.
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/paquete.cmake)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB)
else()
  set(CPACK_GENERATOR TGZ)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_CHANGELOG_DEBIAN ${CMAKE_SOURCE_DIR}/docs/changelog.Debian)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The programs link the C library only; dpkg-shlibdeps gives the version
# of it that this build needs.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS libc6)
endif()
include(CPack)
