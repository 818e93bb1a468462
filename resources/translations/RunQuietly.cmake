# cmake -DTOOL=<program> -DARGUMENTS=<list> -P RunQuietly.cmake
# Runs a translation tool and shows its output only when it fails (lupdate warns about every
# C++ construct it does not understand, which says nothing about the catalogues).
execute_process(COMMAND ${TOOL} ${ARGUMENTS} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed (${result}):\n${output}")
endif()
