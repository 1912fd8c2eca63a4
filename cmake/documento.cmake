# One document made at build time, run as
#   cmake -DMODO=... -DENTRADA=file [-DPROGRAMA=tool] [-DSALIDA=file] -P documento.cmake
# MODO gzip:      PROGRAMA is gzip; SALIDA is ENTRADA compressed, with no
#                 name or time stamp in the header, so two builds give the
#                 same bytes.
# MODO texto:     PROGRAMA is groff; SALIDA is the manual page ENTRADA set
#                 as text for a system without man.
# MODO comprobar: PROGRAMA is groff; the page is only set, and the text must
#                 hold each of ESPERADO ("a|b|..."), and its .TH line the
#                 words VERSION ("vaptab 1.1").
# MODO enlaces:   SALIDA is the Markdown text ENTRADA with its links to
#                 files made to point where those files are installed:
#                 ENLACES is "source=installed|..." (NEWS.md=NEWS.md.gz); a
#                 link to any other file of the tree becomes its text, and
#                 an image of one is left out. Links to the web and within
#                 the text stay.
# MODO windows:   SALIDA is the text file ENTRADA as Windows reads it.
#                 ENTRADA in ASCII stays ASCII. With VERSION, each
#                 @VERSION@ in it becomes that version.
# groff runs as man runs it, through preconv (-k), so that a page in UTF-8
# reads as UTF-8, with every warning on; a warning fails the step: a page
# that man would complain about is never installed.

# Run as a script, which has no project to set the rules of variable
# references: "@VERSION@" stays four characters and a word.
cmake_minimum_required(VERSION 3.16)

function(groff_sin_avisos salida)
  execute_process(COMMAND ${PROGRAMA} -k -man -Tutf8 -ww -P-c -P-b -P-o -P-u ${ENTRADA}
                  OUTPUT_VARIABLE texto ERROR_VARIABLE avisos RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT avisos STREQUAL "")
    message(FATAL_ERROR "groff on ${ENTRADA} (status ${rc}):\n${avisos}")
  endif()
  set(${salida} "${texto}" PARENT_SCOPE)
endfunction()

# CR LF line ends; and a text beyond ASCII as UTF-8 with a byte-order mark,
# so that Notepad and older Windows editors show the degree sign and the
# accents right. An ASCII text gets no mark: it reads the same in every
# code page, at a console with `type` too, and a program reading it (an
# answers file) sees no bytes before its first answer.
function(escribir_windows texto)
  string(REPLACE "\n" "\r\n" texto "${texto}")
  set(bom "")
  if(texto MATCHES "[^\t\r\n -~]")
    string(ASCII 239 187 191 bom)
  endif()
  file(WRITE ${SALIDA} "${bom}${texto}")
endfunction()

if(SALIDA)
  get_filename_component(dir_salida ${SALIDA} DIRECTORY)
  file(MAKE_DIRECTORY ${dir_salida})
endif()

if(MODO STREQUAL "gzip")
  execute_process(COMMAND ${PROGRAMA} -9n -c ${ENTRADA} OUTPUT_FILE ${SALIDA}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    file(REMOVE ${SALIDA})
    message(FATAL_ERROR "gzip on ${ENTRADA} failed (status ${rc})")
  endif()
elseif(MODO STREQUAL "texto")
  groff_sin_avisos(texto)
  escribir_windows("${texto}")
elseif(MODO STREQUAL "comprobar")
  groff_sin_avisos(texto)
  # preconv reads a page as UTF-8 for sure only where its first line says
  # so; otherwise it guesses, and may guess wrong for a page that holds
  # any byte beyond ASCII.
  file(STRINGS ${ENTRADA} no_ascii ENCODING UTF-8 REGEX "[^\t -~]")
  file(STRINGS ${ENTRADA} primera LIMIT_COUNT 1)
  if(no_ascii AND NOT primera STREQUAL ".\\\" -*- coding: UTF-8 -*-")
    message(FATAL_ERROR "${ENTRADA}: text beyond ASCII, and no first line "
                        "'.\\\" -*- coding: UTF-8 -*-' to say how to read it")
  endif()
  # UTF-8 read as Latin-1 turns every accent into a pair beginning with
  # one of these.
  foreach(par "Ã" "Â")
    string(FIND "${texto}" "${par}" donde)
    if(NOT donde EQUAL -1)
      message(FATAL_ERROR "${ENTRADA}: accents set wrong (not read as UTF-8)")
    endif()
  endforeach()
  string(REPLACE "|" ";" esperado "${ESPERADO}")
  foreach(e ${esperado})
    string(FIND "${texto}" "${e}" donde)
    if(donde EQUAL -1)
      message(FATAL_ERROR "${ENTRADA}: the page as set lacks \"${e}\"")
    endif()
  endforeach()
  if(VERSION)
    file(STRINGS ${ENTRADA} th REGEX "^\\.TH ")
    string(FIND "${th}" "\"${VERSION}\"" donde)
    if(donde EQUAL -1)
      message(FATAL_ERROR "${ENTRADA}: ${th} is not the page of ${VERSION}")
    endif()
  endif()
elseif(MODO STREQUAL "enlaces")
  file(READ ${ENTRADA} texto)
  string(REPLACE "|" ";" enlaces "${ENLACES}")
  string(REGEX MATCHALL "!?\\[[^]]*\\]\\([^)]*\\)" todos "${texto}")
  list(REMOVE_DUPLICATES todos)
  foreach(enlace ${todos})
    string(REGEX MATCH "^(!?)\\[([^]]*)\\]\\(([^)#]*)(#?[^)]*)\\)$" _ "${enlace}")
    set(imagen "${CMAKE_MATCH_1}")
    set(palabras "${CMAKE_MATCH_2}")
    set(destino "${CMAKE_MATCH_3}")
    set(ancla "${CMAKE_MATCH_4}")
    if(destino STREQUAL "" OR destino MATCHES "^[a-z]+:")
      continue()
    endif()
    set(instalado "")
    foreach(par ${enlaces})
      string(REPLACE "=" ";" par "${par}")
      list(GET par 0 de)
      if(de STREQUAL destino)
        list(GET par 1 instalado)
      endif()
    endforeach()
    if(instalado)
      if(palabras STREQUAL destino AND destino MATCHES "/")
        set(palabras "${instalado}")
      endif()
      set(nuevo "${imagen}[${palabras}](${instalado}${ancla})")
    elseif(imagen)
      set(nuevo "")
    else()
      set(nuevo "${palabras}")
    endif()
    string(REPLACE "${enlace}" "${nuevo}" texto "${texto}")
  endforeach()
  file(WRITE ${SALIDA} "${texto}")
elseif(MODO STREQUAL "windows")
  file(READ ${ENTRADA} texto)
  if(VERSION)
    string(REPLACE "@VERSION@" "${VERSION}" texto "${texto}")
  endif()
  escribir_windows("${texto}")
else()
  message(FATAL_ERROR "documento.cmake: unknown MODO '${MODO}'")
endif()
