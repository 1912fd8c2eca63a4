# Writes the service worker (sw.js) from its template: the list of files
# the page needs and a cache name made from their contents, so that the
# same files give the same worker and any change gives a new cache.
#   cmake -DCARPETA=<built page> -DPLANTILLA=sw.js.in -DARCHIVOS="a;b;..." -P cache.cmake
set(huellas "")
set(lista "'./'")
foreach(archivo ${ARCHIVOS})
  if(NOT EXISTS ${CARPETA}/${archivo})
    message(FATAL_ERROR "the page's file ${archivo} is missing from ${CARPETA}")
  endif()
  file(SHA256 ${CARPETA}/${archivo} h)
  string(APPEND huellas "${archivo} ${h}\n")
  string(APPEND lista ", '${archivo}'")
endforeach()
string(SHA256 HUELLA "${huellas}")
string(SUBSTRING ${HUELLA} 0 16 HUELLA)
set(ARCHIVOS ${lista})
configure_file(${PLANTILLA} ${CARPETA}/sw.js @ONLY)
