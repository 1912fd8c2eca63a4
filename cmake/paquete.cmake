# Read by cpack for each package it makes. The Debian packages are made one
# by one from one install tree, `cpack -G DEB -D PAQUETE=NAME` for each
# (the programs' vaptab-liqvap when PAQUETE is not given): here each
# package's fields, in cmake/reparto.cmake its files.
if(CPACK_GENERATOR STREQUAL "DEB")
  # The version of every package is the top entry of the changelog of
  # their one source: refuse to make one whose changelog does not start at
  # this release. A build from a commit that is not the release's tag
  # carries that in its version (cmake/version.cmake), after the release's.
  file(STRINGS "${CPACK_CHANGELOG_DEBIAN}" primera LIMIT_COUNT 1)
  set(version "${CPACK_VERSION_BASE}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
  string(FIND "${primera}" "vaptab-liqvap (${version}) " donde)
  if(NOT donde EQUAL 0)
    message(FATAL_ERROR "${CPACK_CHANGELOG_DEBIAN} does not begin with an "
                        "entry for ${version}: add one")
  endif()

  if(NOT PAQUETE)
    set(PAQUETE vaptab-liqvap)
  endif()
  set(esta "${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
  set(CPACK_DEBIAN_PACKAGE_NAME ${PAQUETE})
  set(CPACK_DEBIAN_PACKAGE_SOURCE vaptab-liqvap)
  set(CPACK_PRE_BUILD_SCRIPTS "${CPACK_REPARTO}")
  set(comun
"The lookups of vaptab and liqvap, the steam-table programs, as a library:
superheated vapour from its pressure and one of T, v, u, h or s, and
saturated liquid and vapour from one of their eleven properties, with the
very numbers and texts that the programs print, by linear interpolation in
their built-in steam tables. A call leaves the caller's floating-point
environment as it found it, allocates nothing and writes nothing.")
  if(PAQUETE STREQUAL "libvapor1")
    set(CPACK_DEBIAN_PACKAGE_SECTION libs)
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "steam-table lookups of vaptab and liqvap - shared library")
    set(CPACK_PACKAGE_DESCRIPTION "${comun}

This package holds the shared library.")
    # Its Depends, shlibs and symbols come from the library itself, in
    # cmake/reparto.cmake.
  elseif(PAQUETE STREQUAL "libvapor-dev")
    set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libvapor1 (= ${esta})")
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "steam-table lookups of vaptab and liqvap - development files")
    set(CPACK_PACKAGE_DESCRIPTION "${comun}

This package holds the header vapor.h, the static library, the files for
pkg-config (vapor) and for CMake (find_package(vapor)) and the manual
page vapor(3) in English and Spanish.")
  elseif(PAQUETE STREQUAL "python3-vapor")
    set(CPACK_DEBIAN_PACKAGE_SECTION python)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libvapor1 (= ${esta}), python3:any")
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "steam-table lookups of vaptab and liqvap - Python 3 module")
    set(CPACK_PACKAGE_DESCRIPTION "${comun}

This package holds the Python 3 module vapor, over the shared library.")
  elseif(NOT PAQUETE STREQUAL "vaptab-liqvap")
    message(FATAL_ERROR "no Debian package ${PAQUETE}: vaptab-liqvap, libvapor1, "
                        "libvapor-dev or python3-vapor")
  endif()
endif()
