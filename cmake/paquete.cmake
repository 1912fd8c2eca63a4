# Read by cpack for each package it makes. A Debian package's version is
# the top entry of its changelog: refuse to make one whose changelog does
# not start at this version.
if(CPACK_GENERATOR STREQUAL "DEB")
  file(STRINGS "${CPACK_CHANGELOG_DEBIAN}" primera LIMIT_COUNT 1)
  set(version "${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
  string(FIND "${primera}" "${CPACK_PACKAGE_NAME} (${version}) " donde)
  if(NOT donde EQUAL 0)
    message(FATAL_ERROR "${CPACK_CHANGELOG_DEBIAN} does not begin with an "
                        "entry for ${version}: add one")
  endif()
endif()
