# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) once `cmake --install` has filled
# its staging folder, before the Debian package PAQUETE is made of it: the
# install tree holds every package's files, and each package keeps only its
# own, by path, as Debian lays out a library:
#
#   vaptab-liqvap   the programs, their pages, README, NEWS, the report
#   libvapor1       the shared library and its soname link
#   libvapor-dev    header, the .so link, the static library, vapor.pc,
#                   the CMake package, vapor(3)
#   python3-vapor   the Python module
#
# A file that no package claims stops the package: an install rule added
# without a package to hold it is found here, not by a user. Each library
# package gets the copyright and changelog under its own name, and
# libvapor1 its shlibs, symbols and ldconfig trigger, made from the
# library's own dynamic symbols.
cmake_minimum_required(VERSION 3.19)

set(raiz "${CPACK_TEMPORARY_DIRECTORY}")
if(NOT PAQUETE)
  set(PAQUETE vaptab-liqvap)
endif()

function(paquete_de ruta salida)
  if(ruta MATCHES "^usr/lib/[^/]+/libvapor\\.so\\.[0-9]")
    set(p libvapor1)
  elseif(ruta MATCHES "^usr/include/" OR ruta MATCHES "^usr/lib/[^/]+/libvapor\\.(so|a)$" OR
         ruta MATCHES "^usr/lib/[^/]+/(pkgconfig|cmake)/" OR
         ruta MATCHES "^usr/share/man/([a-z][a-z]/)?man3/")
    set(p libvapor-dev)
  elseif(ruta MATCHES "^usr/lib/python3/")
    set(p python3-vapor)
  elseif(ruta MATCHES "^usr/bin/" OR ruta MATCHES "^usr/share/man/([a-z][a-z]/)?man1/" OR
         ruta MATCHES "^usr/share/doc/vaptab-liqvap/")
    set(p vaptab-liqvap)
  else()
    message(FATAL_ERROR "no Debian package holds ${ruta}: add it to cmake/reparto.cmake")
  endif()
  set(${salida} ${p} PARENT_SCOPE)
endfunction()

# The documents that every package needs under its own name.
set(doc "${raiz}/usr/share/doc")
if(NOT PAQUETE STREQUAL "vaptab-liqvap")
  file(MAKE_DIRECTORY "${doc}/${PAQUETE}")
  file(COPY "${doc}/vaptab-liqvap/copyright" "${doc}/vaptab-liqvap/changelog.Debian.gz"
       DESTINATION "${doc}/${PAQUETE}")
endif()

file(GLOB_RECURSE archivos RELATIVE "${raiz}" LIST_DIRECTORIES false "${raiz}/*")
set(propios)
foreach(a ${archivos})
  if(a MATCHES "^usr/share/doc/([^/]+)/" AND CMAKE_MATCH_1 STREQUAL PAQUETE AND
     NOT PAQUETE STREQUAL "vaptab-liqvap")
    list(APPEND propios "${a}")
    continue()
  endif()
  # Python's caches are made where the module is used, never shipped.
  if(a MATCHES "/__pycache__/|\\.pyc$")
    file(REMOVE "${raiz}/${a}")
    continue()
  endif()
  paquete_de("${a}" p)
  if(p STREQUAL PAQUETE)
    list(APPEND propios "${a}")
  else()
    file(REMOVE "${raiz}/${a}")
  endif()
endforeach()
if(NOT propios MATCHES "usr/(bin|lib|include)/")
  message(FATAL_ERROR "the install tree holds nothing of ${PAQUETE}")
endif()

# The folders left empty, deepest first.
file(GLOB_RECURSE carpetas LIST_DIRECTORIES true "${raiz}/*")
list(SORT carpetas ORDER DESCENDING)
foreach(c ${carpetas})
  if(IS_DIRECTORY "${c}" AND NOT IS_SYMLINK "${c}")
    file(GLOB dentro "${c}/*")
    if(NOT dentro)
      file(REMOVE_RECURSE "${c}")
    endif()
  endif()
endforeach()

# The newest glibc symbol version that ELF file f uses, as a dependency.
function(libc_de f salida)
  execute_process(COMMAND ${READELF} -W --dyn-syms "${f}" OUTPUT_VARIABLE simbolos
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "readelf on ${f} failed")
  endif()
  string(REGEX MATCHALL "GLIBC_[0-9.]+" versiones "${simbolos}")
  set(mayor 0)
  foreach(v ${versiones})
    string(REPLACE "GLIBC_" "" v "${v}")
    if(v VERSION_GREATER mayor)
      set(mayor ${v})
    endif()
  endforeach()
  if(mayor)
    set(${salida} "libc6 (>= ${mayor})" PARENT_SCOPE)
  else()
    set(${salida} "libc6" PARENT_SCOPE)
  endif()
endfunction()

if(PAQUETE STREQUAL "libvapor1")
  find_program(READELF NAMES readelf REQUIRED)
  file(GLOB candidatas "${raiz}/usr/lib/*/libvapor.so.*")
  set(biblioteca "")
  foreach(c ${candidatas})
    if(NOT IS_SYMLINK "${c}")
      set(biblioteca "${c}")
    endif()
  endforeach()
  execute_process(COMMAND ${READELF} -W -d "${biblioteca}" OUTPUT_VARIABLE dinamica)
  if(NOT dinamica MATCHES "\\(SONAME\\)[^\n]*\\[(lib[a-z]+)\\.so\\.([0-9]+)\\]")
    message(FATAL_ERROR "${biblioteca}: no soname")
  endif()
  set(nombre ${CMAKE_MATCH_1})
  set(mayor ${CMAKE_MATCH_2})
  # Only the C library below it (libc, libm and the dynamic loader, all of
  # libc6): any other would be a dependency to name.
  string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]]+\\]" necesarias "${dinamica}")
  foreach(n ${necesarias})
    if(NOT n MATCHES "\\[((libc|libm)\\.so\\.6|ld-linux[-a-z0-9_]*\\.so\\.[0-9])\\]")
      message(FATAL_ERROR "${biblioteca} needs ${n}: give libvapor1 its package")
    endif()
  endforeach()
  libc_de("${biblioteca}" CPACK_DEBIAN_PACKAGE_DEPENDS)

  # Every symbol the library defines, at this version: the version from
  # which a program that uses it must find it. A symbol of a version node
  # (vapor_vaptab@@VAPOR_1) is listed as dpkg-gensymbols lists it,
  # vapor_vaptab@VAPOR_1, the node's own as VAPOR_1@VAPOR_1; one without
  # as NAME@Base.
  execute_process(COMMAND ${READELF} -W --dyn-syms "${biblioteca}" OUTPUT_VARIABLE simbolos)
  string(REPLACE "\n" ";" simbolos "${simbolos}")
  set(lista)
  foreach(linea ${simbolos})
    if(linea MATCHES "^ *[0-9]+: [0-9a-f]+ +[0-9]+ (FUNC|OBJECT) +(GLOBAL|WEAK) +DEFAULT +([0-9]+|ABS) ([A-Za-z_][A-Za-z0-9_]*)(@@([A-Za-z0-9_.]+))?$")
      set(s "${CMAKE_MATCH_4}")
      if(CMAKE_MATCH_6)
        list(APPEND lista "${s}@${CMAKE_MATCH_6}")
      elseif(CMAKE_MATCH_3 STREQUAL "ABS")
        list(APPEND lista "${s}@${s}")
      else()
        list(APPEND lista "${s}@Base")
      endif()
    endif()
  endforeach()
  list(SORT lista)
  if(NOT lista)
    message(FATAL_ERROR "${biblioteca} exports no symbol")
  endif()
  set(control "${CPACK_TEMPORARY_DIRECTORY}/../control-${PAQUETE}")
  file(MAKE_DIRECTORY "${control}")
  set(texto "${nombre}.so.${mayor} ${PAQUETE} #MINVER#\n")
  foreach(s ${lista})
    string(APPEND texto " ${s} ${CPACK_PACKAGE_VERSION}\n")
  endforeach()
  file(WRITE "${control}/symbols" "${texto}")
  file(WRITE "${control}/shlibs" "${nombre} ${mayor} ${PAQUETE} (>= ${CPACK_PACKAGE_VERSION})\n")
  file(WRITE "${control}/triggers" "activate-noawait ldconfig\n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
      "${control}/shlibs;${control}/symbols;${control}/triggers")
endif()
