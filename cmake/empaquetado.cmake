# What `cmake --install` puts under a prefix, and the packages CPack makes of
# it: a Debian package from a Linux build, a zip from the mingw-w64 build.
#   cpack --config build/CPackConfig.cmake -G DEB
#   cpack --config build-windows/CPackConfig.cmake -G ZIP
# tools/publicar.sh makes every package of a release from these rules.

# The web page's build is no package: tools/publicar.sh zips its folder,
# and it makes only the programs that the page runs.
if(WEB)
  return()
endif()

set(paquete vaptab-liqvap)
# The programs the packages hold. Each has its manual page in English,
# docs/NAME.1, and in Spanish, docs/es/NAME.1: adding a program to the
# packages is adding its name here.
set(programas vaptab liqvap vaplote)
set(hechos ${CMAKE_BINARY_DIR}/documentos)

install(TARGETS ${programas} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Beside the DLL, a module definition of its exports, written by the
# linker, from which MSVC's `lib /def:vapor.def` makes an import library
# for MSVC (MinGW's, libvapor.dll.a, comes with the library's rules).
if(WIN32 AND TARGET vapor)
  target_link_options(vapor PRIVATE "LINKER:--output-def,${CMAKE_BINARY_DIR}/vapor.def")
  install(FILES ${CMAKE_BINARY_DIR}/vapor.def DESTINATION ${CMAKE_INSTALL_LIBDIR})
  # The Python module in the zip, where it finds vapor.dll by itself: from
  # lib/python3/dist-packages/vapor it looks in the folder that its
  # _instalacion.py names under the zip's top, the programs' and the DLL's.
  if(EXISTS ${CMAKE_SOURCE_DIR}/python/vapor)
    file(GLOB modulos_python CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/python/vapor/*.py)
    file(WRITE ${CMAKE_BINARY_DIR}/python-zip/_instalacion.py
         "# Written by CMake: the folder of vapor.dll in the zip.\nLIBDIR = \"${CMAKE_INSTALL_BINDIR}\"\n")
    install(FILES ${modulos_python} ${CMAKE_BINARY_DIR}/python-zip/_instalacion.py
            DESTINATION lib/python3/dist-packages/vapor)
  endif()
endif()

# Each .exe says what it is in its Properties: product, version, licence.
if(WIN32)
  set(descripciones
    "vaptab|superheated water vapour from a steam table"
    "liqvap|saturated water and steam from a steam table"
    "vaplote|the lookups of vaptab and liqvap from a CSV file")
  foreach(d ${descripciones})
    string(REPLACE "|" ";" d "${d}")
    list(GET d 0 programa)
    list(GET d 1 descripcion)
    set(version_coma ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/version.rc.in
                   ${CMAKE_BINARY_DIR}/recursos/${programa}.rc @ONLY)
    target_sources(${programa} PRIVATE ${CMAKE_BINARY_DIR}/recursos/${programa}.rc)
  endforeach()
endif()

# Every page, as "NAME;LANGUAGE;SOURCE" (LANGUAGE empty for English).
set(paginas)
foreach(p ${programas})
  foreach(idioma "" es)
    set(fuente ${CMAKE_SOURCE_DIR}/docs/${idioma}/${p}.1)
    if(NOT EXISTS ${fuente})
      message(FATAL_ERROR "${p} has no manual page ${fuente}")
    endif()
    list(APPEND paginas "${p}|${idioma}|${fuente}")
  endforeach()
endforeach()

# A document made at build time from ENTRADA by cmake/documento.cmake.
set(documentos)
function(documento salida modo entrada)
  add_custom_command(OUTPUT ${hechos}/${salida}
    COMMAND ${CMAKE_COMMAND} -DMODO=${modo} -DENTRADA=${entrada}
            -DSALIDA=${hechos}/${salida} "-DPROGRAMA=${ARGN}" -DVERSION=${VERSION_COMPLETA}
            -P ${CMAKE_SOURCE_DIR}/cmake/documento.cmake
    DEPENDS ${entrada} ${CMAKE_SOURCE_DIR}/cmake/documento.cmake VERBATIM)
  set(documentos ${documentos} ${hechos}/${salida} PARENT_SCOPE)
endfunction()

# groff sets the pages as text for Windows and, where tests run, checks
# that man shows them without a warning.
find_program(GROFF groff)

# One page: its program, language and source file, and its name in the
# packages, NAME or NAME-LANGUAGE, in `nombre`.
macro(desglosar pagina)
  string(REPLACE "|" ";" partes "${pagina}")
  list(GET partes 0 programa)
  list(GET partes 1 idioma)
  list(GET partes 2 fuente)
  if(idioma)
    set(nombre ${programa}-${idioma})
  else()
    set(nombre ${programa})
  endif()
endmacro()

# The accuracy report and its two plots, which it shows by their names.
set(graficas ${CMAKE_SOURCE_DIR}/docs/precision_vapor.png
             ${CMAKE_SOURCE_DIR}/docs/precision_saturacion.png)

if(WIN32)
  # No man on Windows: each page set as text beside the programs (the
  # Spanish one as NAME-es.txt), with the readme, the licence, the news,
  # the accuracy report and the examples that the readme runs, all as
  # Windows text files.
  documento(LEEME.txt windows ${CMAKE_SOURCE_DIR}/docs/LEEME.txt)
  documento(LICENSE.txt windows ${CMAKE_SOURCE_DIR}/LICENSE)
  documento(NEWS.txt windows ${CMAKE_SOURCE_DIR}/NEWS.md)
  documento(accuracy.txt windows ${CMAKE_SOURCE_DIR}/docs/accuracy.md)
  foreach(ejemplo respuestas-vaptab.txt respuestas-liqvap.txt consultas.csv)
    documento(${ejemplo} windows ${CMAKE_SOURCE_DIR}/docs/ejemplos/${ejemplo})
  endforeach()
  install(FILES ${graficas} DESTINATION .)
  if(NOT GROFF)
    message(WARNING "groff not found: the manual pages go into the zip as man "
                    "source, not as text (apt-get install groff-base)")
  endif()
  foreach(pagina ${paginas})
    desglosar("${pagina}")
    if(GROFF)
      documento(${nombre}.txt texto ${fuente} ${GROFF})
    else()
      install(FILES ${fuente} DESTINATION . RENAME ${nombre}.1)
    endif()
  endforeach()
  install(FILES ${documentos} DESTINATION .)
else()
  # Pages and changelog compressed, as man reads them and Debian wants them;
  # the Spanish pages under man/es.
  set(doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/${paquete})
  find_program(GZIP gzip)
  if(NOT GZIP)
    message(STATUS "gzip not found: the manual pages are installed uncompressed")
  endif()
  foreach(pagina ${paginas})
    desglosar("${pagina}")
    set(destino ${CMAKE_INSTALL_MANDIR}/${idioma}/man1)
    string(REPLACE "//" "/" destino ${destino})
    if(GZIP)
      documento(${nombre}.1.gz gzip ${fuente} ${GZIP})
      install(FILES ${hechos}/${nombre}.1.gz DESTINATION ${destino} RENAME ${programa}.1.gz)
    else()
      install(FILES ${fuente} DESTINATION ${destino})
    endif()
  endforeach()
  # The readme and the news compressed, as Debian wants documents of more
  # than 4 kB; the accuracy report as it is, beside the plots it shows,
  # at the path that the manual pages give. The readme's links lead to
  # the files installed beside it; one to a file that is not installed
  # (the developers' guides, the page's pictures) is left as its words.
  if(GZIP)
    set(instalados "NEWS.md=NEWS.md.gz|docs/accuracy.md=accuracy.md|LICENSE=copyright")
  else()
    set(instalados "NEWS.md=NEWS.md|docs/accuracy.md=accuracy.md|LICENSE=copyright")
  endif()
  add_custom_command(OUTPUT ${hechos}/README.md
    COMMAND ${CMAKE_COMMAND} -DMODO=enlaces -DENTRADA=${CMAKE_SOURCE_DIR}/README.md
            -DSALIDA=${hechos}/README.md "-DENLACES=${instalados}"
            -P ${CMAKE_SOURCE_DIR}/cmake/documento.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/cmake/documento.cmake VERBATIM)
  foreach(texto ${hechos}/README.md ${CMAKE_SOURCE_DIR}/NEWS.md)
    get_filename_component(nombre_texto ${texto} NAME)
    if(GZIP)
      documento(${nombre_texto}.gz gzip ${texto} ${GZIP})
      install(FILES ${hechos}/${nombre_texto}.gz DESTINATION ${doc})
    else()
      install(FILES ${texto} DESTINATION ${doc})
    endif()
  endforeach()
  install(FILES docs/accuracy.md ${graficas} docs/copyright DESTINATION ${doc})
  # The Debian changelog only in the Debian package: a component of its
  # own, which a plain `cmake --install` leaves out and cpack adds.
  if(GZIP)
    documento(changelog.Debian.gz gzip ${CMAKE_SOURCE_DIR}/docs/changelog.Debian ${GZIP})
    set(cambios ${hechos}/changelog.Debian.gz)
  else()
    set(cambios docs/changelog.Debian)
  endif()
  install(FILES ${cambios} DESTINATION ${doc} COMPONENT debian EXCLUDE_FROM_ALL)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # The Debian packages this build makes, one a line, each made by
    # `cpack -G DEB -D PAQUETE=NAME` (cmake/paquete.cmake, reparto.cmake):
    # the library's where it is built, the Python module's where it is in
    # the tree.
    set(debian vaptab-liqvap)
    if(TARGET vapor)
      list(APPEND debian libvapor1 libvapor-dev)
      if(EXISTS ${CMAKE_SOURCE_DIR}/python/vapor)
        list(APPEND debian python3-vapor)
      endif()
    endif()
    string(REPLACE ";" "\n" debian "${debian}")
    file(WRITE ${CMAKE_BINARY_DIR}/paquetes-debian.txt "${debian}\n")
    set(CPACK_INSTALL_CMAKE_PROJECTS
        "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/"
        "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
  endif()
endif()
add_custom_target(documentos ALL DEPENDS ${documentos})

# Each page as man shows it: no warning, the version of this build, the
# accents read as UTF-8, the units and the accuracy section in place.
if(BUILD_TESTING AND NOT CMAKE_CROSSCOMPILING)
  if(GROFF)
    foreach(pagina ${paginas})
      desglosar("${pagina}")
      if(programa STREQUAL "vaplote")
        # The batch program's: its messages, and the spreadsheet with a
        # decimal comma.
        set(esperado "¡VALOR FUERA DE RANGO!|ACCURACY|decimal comma")
        if(idioma STREQUAL "es")
          set(esperado "¡VALOR FUERA DE RANGO!|PRECISIÓN|coma decimal")
        endif()
      elseif(idioma STREQUAL "es")
        set(esperado "PRECISIÓN|¿OTRA? (S/N)|kJ/(kg·K)")
      else()
        set(esperado "ACCURACY|¿OTRA? (S/N)|kJ/(kg·K)")
      endif()
      # Under SEE ALSO, the other programs; and on every page the accuracy
      # report by its installed path.
      foreach(otro ${programas})
        if(NOT otro STREQUAL programa)
          string(APPEND esperado "|${otro}(1)")
        endif()
      endforeach()
      string(APPEND esperado "|/usr/share/doc/vaptab-liqvap/accuracy.md")
      add_test(NAME manual_${nombre}
        COMMAND ${CMAKE_COMMAND} -DMODO=comprobar -DPROGRAMA=${GROFF}
                -DENTRADA=${fuente} "-DESPERADO=${esperado}"
                "-DVERSION=${programa} ${PROJECT_VERSION}"
                -P ${CMAKE_SOURCE_DIR}/cmake/documento.cmake)
    endforeach()
  else()
    message(STATUS "groff not found: the manual pages are not checked "
                   "(apt-get install groff-base)")
  endif()
endif()

# The package. Its text is in both languages: the programs talk Spanish,
# their pages are in both.
set(CPACK_PACKAGE_NAME ${paquete})
set(CPACK_PACKAGE_VENDOR "vaptab and liqvap maintainers")
set(CPACK_PACKAGE_CONTACT
    "Seed b36b5dd8 maintainers <maintainers@users.noreply.c-seed-b36b5dd8.example>"
    CACHE STRING "Maintainer of the packages")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "steam tables at the terminal / tablas de vapor de agua en la consola")
set(CPACK_PACKAGE_DESCRIPTION
"vaptab looks up superheated water vapour from its pressure and one of T,
v, u, h or s. liqvap looks up saturated liquid and vapour: its menu gives
a key for nine properties (T, P, vf, vg, uf, hf, hfg, sf, sg) and marks ug
and hg NO DISPONIBLE, yet takes 6 and 9 too, which find states only
between 340 °C and the critical point. Both interpolate linearly in
built-in steam tables, show the whole state found and talk Spanish; their
manual pages, in English and Spanish, say how far the values can lie from
IAPWS-IF97. vaplote answers the lookups of both from a CSV file, one a row,
with their exact numbers, for scripts and spreadsheets, and writes their
tables as CSV.

vaptab da el estado del vapor de agua sobrecalentado a partir de la presión
y de una de T, v, u, h o s. liqvap da el líquido y el vapor saturados: su
menú da una tecla a nueve propiedades (T, P, vf, vg, uf, hf, hfg, sf, sg)
y marca ug y hg como NO DISPONIBLE, pero acepta también 6 y 9, que solo
hallan estados entre 340 °C y el punto crítico. Ambos interpolan
linealmente en tablas de vapor incorporadas, muestran el estado completo y
hablan en español; sus manuales, en español e inglés, dicen cuánto pueden
alejarse los valores de IAPWS-IF97. vaplote responde las consultas de ambos
desde un archivo CSV, una por fila, con sus números exactos, para guiones y
hojas de cálculo, y escribe sus tablas en CSV.")
set(CPACK_STRIP_FILES ON)
# The package lands in the build tree, wherever cpack is run from.
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/paquete.cmake)
set(CPACK_REPARTO ${CMAKE_SOURCE_DIR}/cmake/reparto.cmake)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB)
else()
  set(CPACK_GENERATOR TGZ)
endif()

# Every package of this build carries its version, the commit's where it
# is not the release's tag (cmake/version.cmake).
set(CPACK_PACKAGE_VERSION ${VERSION_COMPLETA})
set(CPACK_VERSION_BASE ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_CHANGELOG_DEBIAN ${CMAKE_SOURCE_DIR}/docs/changelog.Debian)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The package is for the machine the programs are built for, not the one
# that builds them: the aarch64 cross build makes an arm64 package.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|amd64|AMD64)$")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
endif()
# The programs link the C library only, and GLIBC_2.34 is the newest of its
# symbol versions they use, on both architectures (CI checks each package
# against its binaries). Declared, since dpkg-shlibdeps cannot read a cross
# build's binaries without the target's libraries installed as packages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34)")
include(CPack)
