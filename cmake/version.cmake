# The version a build carries: the project's, "1.3", only when it is built
# from the commit tagged v1.3; from any other commit the version says so,
# in a form that dpkg orders right and that never takes a release's name:
#
#   1.3~git20270105.abc1234   before the v1.3 tag (sorts before 1.3)
#   1.3                       at the tag
#   1.3+git20270112.def5678   after it (sorts after 1.3, before 1.4)
#
# the date being the commit's (UTC), then its hash's first seven digits.
#
# Where it comes from: git, in a clone; in a source tarball, which has no
# git, cmake/sello-version.txt, which `git archive` (tools/publicar.sh)
# stamps with the same facts as it exports the commit (export-subst).
#
#   include(cmake/version.cmake)         after project(): sets VERSION_COMPLETA
#   cmake -DFUENTE=dir -P version.cmake  prints the version of the tree at dir
#
# The version decided here alone, and passed on: the packages' versions,
# the artefacts' names, vaplote --version (its compile definition
# VERSION), the library's vapor_version() (vapor/'s compile definition
# VAPOR_VERSION_TEXTO, and the .oxt's name, which calc/ takes from it) and
# the release notes.

cmake_minimum_required(VERSION 3.16)

# describe: `git describe --tags --match 'v[0-9]*'` of the commit ("v1.3",
# "v1.3-4-gabc1234", or empty where no release tag lies behind it); hash
# the commit's full hash; epoca its commit time, in seconds.
function(version_de base describe hash epoca salida)
  set(tag "${describe}")
  set(despues 0)
  if(describe MATCHES "^(.+)-([0-9]+)-g[0-9a-f]+$")
    set(tag "${CMAKE_MATCH_1}")
    set(despues "${CMAKE_MATCH_2}")
  endif()
  if(tag STREQUAL "v${base}" AND despues EQUAL 0)
    set(${salida} "${base}" PARENT_SCOPE)
    return()
  endif()
  # The date of the commit time, in UTC: string(TIMESTAMP) writes the time
  # SOURCE_DATE_EPOCH names, when it is set.
  set(antes "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} "${epoca}")
  string(TIMESTAMP fecha "%Y%m%d" UTC)
  set(ENV{SOURCE_DATE_EPOCH} "${antes}")
  string(SUBSTRING "${hash}" 0 7 corto)
  if(tag STREQUAL "v${base}")
    set(${salida} "${base}+git${fecha}.${corto}" PARENT_SCOPE)
  else()
    set(${salida} "${base}~git${fecha}.${corto}" PARENT_SCOPE)
  endif()
endfunction()

# The version of the tree at fuente, whose project version is base.
function(version_completa fuente base salida)
  find_program(GIT git)
  set(en_git FALSE)
  if(GIT)
    # Only a clone of this tree: a tarball unpacked inside another
    # repository's work tree must not take that repository's commits.
    execute_process(COMMAND ${GIT} rev-parse --show-toplevel
                    WORKING_DIRECTORY ${fuente} RESULT_VARIABLE rc
                    OUTPUT_VARIABLE arriba OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(rc EQUAL 0)
      get_filename_component(arriba "${arriba}" REALPATH)
      get_filename_component(aqui "${fuente}" REALPATH)
      if(arriba STREQUAL aqui)
        set(en_git TRUE)
      endif()
    endif()
  endif()
  if(en_git)
    execute_process(COMMAND ${GIT} describe --tags --match "v[0-9]*"
                    WORKING_DIRECTORY ${fuente}
                    OUTPUT_VARIABLE describe OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${GIT} log -1 --format=%H|%ct
                    WORKING_DIRECTORY ${fuente}
                    OUTPUT_VARIABLE datos OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(sello "${describe}|${datos}")
    # A new commit or checkout configures again.
    execute_process(COMMAND ${GIT} rev-parse --absolute-git-dir
                    WORKING_DIRECTORY ${fuente}
                    OUTPUT_VARIABLE dir_git OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(CMAKE_PROJECT_NAME AND EXISTS "${dir_git}/logs/HEAD")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${dir_git}/logs/HEAD")
    endif()
  else()
    file(STRINGS "${fuente}/cmake/sello-version.txt" sello REGEX "^[^#]")
  endif()
  if(NOT sello MATCHES "^([^|$]*)\\|([0-9a-f]+)\\|([0-9]+)$")
    if(en_git)
      message(FATAL_ERROR "version.cmake: git gave \"${sello}\"")
    endif()
    # Neither git nor a stamp: a tree copied some other way.
    message(WARNING "no git and no stamped cmake/sello-version.txt: "
                    "the version is ${base}~unknown")
    set(${salida} "${base}~unknown" PARENT_SCOPE)
    return()
  endif()
  version_de("${base}" "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" "${CMAKE_MATCH_3}" v)
  set(${salida} "${v}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  # Run as a script: the project version from the tree's CMakeLists.txt.
  file(STRINGS "${FUENTE}/CMakeLists.txt" linea REGEX "^project\\(vaptab_liqvap VERSION ")
  if(NOT linea MATCHES "VERSION ([0-9.]+)")
    message(FATAL_ERROR "no project version in ${FUENTE}/CMakeLists.txt")
  endif()
  version_completa("${FUENTE}" "${CMAKE_MATCH_1}" v)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${v}")
else()
  version_completa("${CMAKE_SOURCE_DIR}" "${PROJECT_VERSION}" VERSION_COMPLETA)
  message(STATUS "vaptab-liqvap ${VERSION_COMPLETA}")
endif()
