# cmake -DNINJA=<program> -DBUILD_DIR=<folder> -DCATALOGUE=<source .ts> -P DefaultBuildCheck.cmake
# The default build compiles the kept catalogues and never collects texts; the catalogue update
# is a target of its own.
function(commands_of target result)
  execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t commands ${target}
                  OUTPUT_VARIABLE output RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "ninja -t commands ${target} failed")
  endif()
  set(${result} "${output}" PARENT_SCOPE)
endfunction()

commands_of(all default_build)
# lupdate run directly, through RunQuietly.cmake or through the update script.
if(default_build MATCHES "lupdate(-qt5)? -|-DTOOL=[^ ]*lupdate|UpdateCatalogues")
  message(FATAL_ERROR "the default build runs lupdate")
endif()
string(FIND "${default_build}" "lrelease -silent ${CATALOGUE} -qm" compiled)
if(compiled EQUAL -1)
  message(FATAL_ERROR "the default build does not compile ${CATALOGUE}")
endif()
commands_of(LumetraTranslationCatalogues update)
if(NOT update MATCHES "UpdateCatalogues.cmake")
  message(FATAL_ERROR "LumetraTranslationCatalogues does not update the catalogues")
endif()
