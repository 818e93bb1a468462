# AddressSanitizer + UndefinedBehaviorSanitizer build (-DLUMETRA_SANITIZE=ON), made by
# scripts/sanitize.sh in a build folder of its own. Every target of the folder is instrumented, the
# libraries as much as the tests, so that a fault is seen wherever it happens. UndefinedBehavior
# findings stop the program like AddressSanitizer's do (-fno-sanitize-recover), so a test cannot
# pass over one. Code is built at -O1 with line tables only, which keeps the stacks readable and
# the instrumented build cheap. Tests get three times their usual time limit.
include_guard(GLOBAL)

option(LUMETRA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
set(LUMETRA_TIMEOUT_FACTOR 1)

if(LUMETRA_SANITIZE)
  set(sanitizers -fsanitize=address,undefined)
  add_compile_options(${sanitizers} -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(${sanitizers})
  foreach(config RELWITHDEBINFO DEBUG RELEASE MINSIZEREL)
    set(CMAKE_C_FLAGS_${config} "-O1 -g1 -DNDEBUG")
    set(CMAKE_CXX_FLAGS_${config} "-O1 -g1 -DNDEBUG")
  endforeach()
  set(LUMETRA_TIMEOUT_FACTOR 3)
endif()
