# libvapor.a as one relocatable object whose only global names are the
# API's: a program that links it statically meets none of the core's names
# (leer_real, texto_real, the catalogues...), whatever its own are. Run
# after the archive is made:
#   cmake -DLD=ld -DOBJCOPY=objcopy -DAR=ar -DARCHIVO=libvapor.a -DCABECERA=vapor.h -P archivo.cmake
cmake_minimum_required(VERSION 3.16)
file(STRINGS ${CABECERA} declaraciones REGEX "^VAPOR_API ")
set(raices)
foreach(d ${declaraciones})
  string(REGEX MATCH "vapor_[a-z_]+\\(" nombre "${d}")
  string(REPLACE "(" "" nombre "${nombre}")
  list(APPEND raices -u ${nombre})
endforeach()
set(objeto ${ARCHIVO}.o)
# Only what the API reaches, as in the shared library.
execute_process(COMMAND ${LD} -r --gc-sections ${raices} -o ${objeto} --whole-archive ${ARCHIVO}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${LD} -r on ${ARCHIVO} failed")
endif()
execute_process(COMMAND ${OBJCOPY} -w -G "vapor_*" ${objeto} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJCOPY} on ${objeto} failed")
endif()
file(REMOVE ${ARCHIVO})
execute_process(COMMAND ${AR} rcsD ${ARCHIVO} ${objeto} RESULT_VARIABLE rc)
file(REMOVE ${objeto})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${AR} on ${ARCHIVO} failed")
endif()
