# Helper functions: one call declares a deliverable library, one a test program.
include_guard(GLOBAL)

# lumetra_add_trees(<tree>...): adds every folder under the given trees that holds a
# CMakeLists.txt, in sorted path order, each with a binary folder that mirrors its path.
function(lumetra_add_trees)
  foreach(tree IN LISTS ARGN)
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${tree})
      continue()
    endif()
    file(GLOB_RECURSE lists RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${tree}/*/CMakeLists.txt ${CMAKE_SOURCE_DIR}/${tree}/CMakeLists.txt)
    list(SORT lists)
    foreach(list_file IN LISTS lists)
      get_filename_component(dir ${list_file} DIRECTORY)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_BINARY_DIR}/${dir})
    endforeach()
  endforeach()
endfunction()

# lumetra_library(<Name> [SHARED|MODULE|STATIC|INTERFACE]
#                 [SOURCES <files>...] [SOURCE_GLOB]
#                 [PUBLIC_INCLUDE <dirs>...] [PUBLIC <targets>...] [PRIVATE <targets>...])
# Builds lib<Name>.so (default SHARED). Without SOURCES and with SOURCE_GLOB it takes every
# .cpp, .h and .qrc of the folder and of its src/ and include/ folders (never tests/).
# PUBLIC_INCLUDE defaults to "include" when that folder exists, else the folder itself.
function(lumetra_library name)
  cmake_parse_arguments(ARG "SHARED;MODULE;STATIC;INTERFACE;SOURCE_GLOB" ""
                        "SOURCES;PUBLIC_INCLUDE;PUBLIC;PRIVATE" ${ARGN})
  set(kind SHARED)
  foreach(k MODULE STATIC INTERFACE)
    if(ARG_${k})
      set(kind ${k})
    endif()
  endforeach()

  set(sources ${ARG_SOURCES})
  if(ARG_SOURCE_GLOB)
    file(GLOB_RECURSE globbed CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
         ${CMAKE_CURRENT_SOURCE_DIR}/*.hpp ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc
         ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
    list(FILTER globbed EXCLUDE REGEX "/tests/")
    list(APPEND sources ${globbed})
  endif()

  if(kind STREQUAL "INTERFACE")
    add_library(${name} INTERFACE)
  else()
    add_library(${name} ${kind} ${sources})
  endif()

  set(includes ${ARG_PUBLIC_INCLUDE})
  if(NOT includes)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include)
      set(includes include)
    else()
      set(includes .)
    endif()
  endif()
  set(abs_includes)
  foreach(dir IN LISTS includes)
    get_filename_component(abs ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND abs_includes ${abs})
  endforeach()

  if(kind STREQUAL "INTERFACE")
    target_include_directories(${name} INTERFACE ${abs_includes})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC} ${ARG_PRIVATE})
  else()
    target_include_directories(${name} PUBLIC ${abs_includes})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/src)
      target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
    endif()
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  endif()
  if(kind STREQUAL "MODULE")
    # Plug-ins are loaded by name from the library folder; the program depends on every one of
    # them (lumetra_link_plugins), since nothing links them.
    set_target_properties(${name} PROPERTIES PREFIX "lib")
    set_property(GLOBAL APPEND PROPERTY LUMETRA_PLUGINS ${name})
  endif()
endfunction()

# lumetra_link_plugins(<program>): makes the program depend on every plug-in declared with
# lumetra_library(... MODULE), so that building the program alone builds all it loads at run time.
function(lumetra_link_plugins program)
  get_property(plugins GLOBAL PROPERTY LUMETRA_PLUGINS)
  if(TARGET ${program} AND plugins)
    add_dependencies(${program} ${plugins})
  endif()
endfunction()

# lumetra_test(<Name> [SOURCES <files>...] [LINKS <targets>...]
#              [X11] [PULSE] [ENVIRONMENT <VAR=value>...] [TIMEOUT <s>] [LABELS <l>...])
# Builds one GoogleTest program and registers it with CTest. Without SOURCES it takes every
# .cpp of the folder. The program's main (LumetraTestMain) points HOME and the XDG folders at a
# fresh temporary folder. Tests run with QT_QPA_PLATFORM=offscreen unless X11 is given, in which
# case each runs on an Xvfb of its own (run_on_own_xvfb of scripts/xserver.sh), labelled "x11".
# TWO_SCREENS runs the program on a two-screen Xorg dummy server of its own (run_on_two_screens
# of scripts/xserver.sh) instead, labelled "x11" and "xorg". PULSE runs it with a PulseAudio
# server of its own, whose null sink "rvtest" is the default (run_on_own_pulse), labelled "pulse".
function(lumetra_test name)
  cmake_parse_arguments(ARG "X11;PULSE;TWO_SCREENS" "TIMEOUT" "SOURCES;LINKS;ENVIRONMENT;LABELS" ${ARGN})
  set(sources ${ARG_SOURCES})
  if(NOT sources)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} LumetraTestMain GTest::gtest GTest::gmock)
  set(servers)
  if(ARG_PULSE)
    list(APPEND servers run_on_own_pulse)
  endif()
  if(ARG_TWO_SCREENS)
    list(APPEND servers run_on_two_screens)
  elseif(ARG_X11)
    list(APPEND servers run_on_own_xvfb)
  endif()
  if(servers)
    list(JOIN servers " " servers)
    add_test(NAME ${name}
             COMMAND bash -c "source '${CMAKE_SOURCE_DIR}/scripts/xserver.sh' && ${servers} \"$0\""
                     $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()

  set(env ${ARG_ENVIRONMENT})
  set(labels ${ARG_LABELS})
  if(ARG_TWO_SCREENS)
    list(APPEND env QT_QPA_PLATFORM=xcb)
    list(APPEND labels x11 xorg)
  elseif(ARG_X11)
    list(APPEND env QT_QPA_PLATFORM=xcb)
    list(APPEND labels x11)
  else()
    list(APPEND env QT_QPA_PLATFORM=offscreen)
  endif()
  if(ARG_PULSE)
    list(APPEND labels pulse)
  endif()
  # KORVEL_POWER_BUS_ADDRESS=none: no test reaches the machine's power services.
  list(APPEND env QT_ENABLE_HIGHDPI_SCALING=0 QT_AUTO_SCREEN_SCALE_FACTOR=0
       LUMETRA_LIBRARY_DIR=${CMAKE_LIBRARY_OUTPUT_DIRECTORY} KORVEL_POWER_BUS_ADDRESS=none)
  set(timeout 300)
  if(ARG_TIMEOUT)
    set(timeout ${ARG_TIMEOUT})
  endif()
  math(EXPR timeout "${timeout} * ${LUMETRA_TIMEOUT_FACTOR}")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${timeout})
  if(labels)
    set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  endif()
endfunction()

# lumetra_timing_test(<test> <place>): for a test whose checks hold what it records or plays to
# the clock (frames per second, sound against picture, windows of a few hundred ms). Such a test
# runs alone (RUN_SERIAL): beside other tests, a stall of a few hundred milliseconds on a machine
# with more to run than cores fails these checks, and even half of ctest's slots left to others
# was not quiet enough (the programs that start beside it bring their own X and sound servers).
# A COST below every other test's makes them the last of a run on a clean clone too (ctest runs
# the costliest first when it has no timings of earlier runs), one after another in the order of
# <place> (1 first): by then the side-by-side tests are over and the build's files are written.
function(lumetra_timing_test test place)
  math(EXPR cost "0 - ${place}")
  set_tests_properties(${test} PROPERTIES RUN_SERIAL TRUE COST ${cost})
endfunction()

# lumetra_long_test(<test> <seconds>): a test that usually takes this long (15 s or more) starts
# before the shorter ones (COST), so that on a clean clone, which has no timings of earlier runs
# for ctest to go by, it does not start late and end the run alone.
function(lumetra_long_test test seconds)
  set_tests_properties(${test} PROPERTIES COST ${seconds})
endfunction()

option(LUMETRA_FUZZ "Build the fuzz targets as libFuzzer programs (needs clang)" OFF)

# lumetra_fuzz_target(<Name> SOURCES <files>... [LINKS <targets>...] CORPUS <folder>)
# A fuzz target: a source defining LLVMFuzzerTestOneInput (and optionally LLVMFuzzerInitialize).
# With -DLUMETRA_FUZZ=ON and clang it becomes a libFuzzer program (instrument the libraries too:
#   CC=clang CXX=clang++ cmake ... -DLUMETRA_FUZZ=ON
#       -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" -DCMAKE_CXX_FLAGS="...same...").
# In the ordinary build it is linked with a replay main and CTest runs it over the seed corpus.
function(lumetra_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  if(LUMETRA_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  else()
    target_link_libraries(${name} PRIVATE LumetraFuzzReplay)
    add_test(NAME ${name}Replay COMMAND ${name} ${ARG_CORPUS})
    set_tests_properties(${name}Replay PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120
                                                LABELS fuzz-replay)
  endif()
endfunction()
