# AddressSanitizer + UndefinedBehaviorSanitizer build (-DLUMETRA_SANITIZE=ON), made by
# scripts/sanitize.sh in a build folder of its own. The libraries and programs of
# LUMETRA_SANITIZE_FOLDERS (the recording module and the modules around it, the area selector, the
# photo core, the editor, the Qt helpers' boxes, the photo kit
# with its shape and text plug-ins, the screen-painting service, the screenshot module and the
# player engine with the test of its close, whose threads outlive the player) are
# instrumented, and their tests run; the tests' own code and every other library keep the
# ordinary build's flags, so ccache serves them from the ordinary build, and every program links
# the sanitizer runtimes. UndefinedBehavior findings stop the program like AddressSanitizer's do
# (-fno-sanitize-recover), so a test cannot pass over one. Instrumented code is built at -O1 with
# line tables only: readable stacks, cheap builds. Tests get three times their usual time limit.
# -DLUMETRA_SANITIZE_THREAD=ON instruments the same folders with ThreadSanitizer instead (the two
# cannot be combined); tests then get five times their usual time limit.
include_guard(GLOBAL)

option(LUMETRA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# The folders whose faults the pass is for: modules with nested event loops and objects that
# outlive or die inside them, the photo core, kit and plug-ins, the screen painting, the
# screenshot module and the player engine, whose close leaves threads behind that free what they
# hold (only the close's own test runs here: the other player tests time a playback). The capture
# library stays out: its tests are recordings that run the same engine the recording module's
# tests run, and its own instrumented code was more than a quarter of the pass's build on two cores.
set(LUMETRA_SANITIZE_FOLDERS
    src/Module/Capturing src/Module/Launcher src/Service/AreaSelector src/Module/Common
    Applications/PhotoCore/CoreSettings Applications/PhotoCore/Undo Applications/PhotoCore/Engine
    Applications/PhotoCore/Painters Applications/PhotoCore/CoreUtil src/Module/Editing
    Platform/Widgets/KQtUtil Applications/VovudEroPlugins/PicKitUtil Applications/VovudEroPlugins/VovudEroShape
    Applications/VovudEroPlugins/VovudEroText src/Service/ScreenPainting src/Module/Screenshoting
    Platform/Media/Player/Engine Platform/Media/Player/tests/close
    CACHE STRING "Folders whose targets (with the folders below them) are instrumented")
option(LUMETRA_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)
set(LUMETRA_TIMEOUT_FACTOR 1)

if(LUMETRA_SANITIZE AND LUMETRA_SANITIZE_THREAD)
  message(FATAL_ERROR "LUMETRA_SANITIZE and LUMETRA_SANITIZE_THREAD cannot be combined")
elseif(LUMETRA_SANITIZE)
  add_link_options(-fsanitize=address,undefined)
  set(LUMETRA_TIMEOUT_FACTOR 3)
elseif(LUMETRA_SANITIZE_THREAD)
  add_link_options(-fsanitize=thread)
  set(LUMETRA_TIMEOUT_FACTOR 5)
endif()

# lumetra_apply_sanitizers(): call once after every folder has been added, before the build
# speed-ups (an instrumented target cannot share the ordinary precompiled headers).
function(lumetra_apply_sanitizers)
  if(LUMETRA_SANITIZE)
    set(flags -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  elseif(LUMETRA_SANITIZE_THREAD)
    set(flags -fsanitize=thread)
  else()
    return()
  endif()
  foreach(folder IN LISTS LUMETRA_SANITIZE_FOLDERS)
    # Folders are added from the top, each one on its own: collect every one below <folder>.
    get_property(dirs DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
    foreach(dir IN LISTS dirs)
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${dir})
      if(NOT (relative STREQUAL folder OR relative MATCHES "^${folder}/"))
        continue()
      endif()
      get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
      foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(SHARED_LIBRARY|MODULE_LIBRARY|STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
          continue()
        endif()
        # The test programs' own code (fixtures, rigs, fakes) drives the instrumented code and is
        # compiled as in the ordinary build, so ccache serves it from there: two thirds of these
        # folders' objects. AddressSanitizer's runtime still checks every allocation and every
        # access made by the instrumented code the tests call. ThreadSanitizer needs to see each
        # side of a synchronisation, so it instruments the tests too.
        if(LUMETRA_SANITIZE)
          lumetra_is_test_target(${target} test)
          if(test)
            continue()
          endif()
        endif()
        target_compile_options(${target} PRIVATE -O1 -g1 ${flags} -fno-omit-frame-pointer)
      endforeach()
    endforeach()
  endforeach()
endfunction()
