# Build-time check of a target built without moc and uic (see _lumetra_lean_autogen in
# LumetraBuildSpeed.cmake): when one of its sources now declares a meta-object or includes moc or
# uic output, the build stops here with a message, and the marker file makes the next build
# configure the folder again, which turns moc (or uic) on for the target.
# cmake -DINPUTS=<target>_no_autogen.cmake -DMARKER=<file> -DSTAMP=<file> -P LumetraAutogenCheck.cmake
include(${INPUTS})
foreach(file IN LISTS files)
  if(NOT EXISTS ${file})
    continue()
  endif()
  file(STRINGS ${file} hits REGEX "${pattern}" LIMIT_COUNT 1)
  if(hits)
    file(TOUCH ${MARKER})
    message(FATAL_ERROR "${file} now needs moc or uic, which ${target} was configured without: "
                        "build again (the build folder is configured anew and turns them on).")
  endif()
endforeach()
file(TOUCH ${STAMP})
