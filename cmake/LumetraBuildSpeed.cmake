# Cold-build speed: precompiled headers shared by groups of targets, and unity builds.
#
# lumetra_apply_build_speedups() runs once after every folder has been added. It looks at what
# each target of the tree links (directly or through the public side of its libraries) and puts
# the target in a group: Qt Widgets, Qt Core or no Qt; with or without glog; with or without
# GoogleTest. Each group has one small host target that compiles the group's headers once; every
# other target of the group reuses that precompiled header (REUSE_FROM), so it is built once per
# group instead of once per target.
#
# GCC takes a precompiled header only when it was built with the same code-generation options and
# the same values of the macros its headers look at, so the headers are chosen to depend on
# nothing a target sets for itself: no QtTest (it reads QT_GUI_LIB and QT_TESTCASE_BUILDDIR), no
# Boost (it reads the *_DYN_LINK switches), no X11. CMake compiles with -Winvalid-pch, so a
# target the header does not fit shows up as a warning rather than as a silently slower build.
#
# Test code (every target under a tests/ or Testing/ folder, and whatever links GoogleTest) is
# compiled at -O0 with -g1: it is most of the tree's sources, three quarters of a test batch's
# compile time went to optimising and generating code, and optimising it buys nothing the tests
# look at (what they drive and time is the libraries' code). Benchmarks (bench/) compile at -O1:
# their baselines are partly their own code; so do test programs marked LUMETRA_OPTIMISED, whose
# own code does the heavy work (a header-only algorithm instantiated in the test, reference
# pictures made pixel by pixel): at -O0 they ran four to six times longer. The ThreadSanitizer build
# keeps its test code at -O1 (instrumented there, see cmake/LumetraSanitize.cmake).
# The libraries and programs that ship keep the build type's optimisation; their debug info is
# line tables and function names (-g1: readable stacks in a debugger and in crash reports, no
# local variables), which saves about a quarter of their compile time.
# Programs link with mold (gold when mold is missing), and the debug info stays in .dwo files beside
# the objects (-gsplit-dwarf), so the linker never copies it.
#
# Loading a group's header (80-180 MB, mapped and touched page by page) is not free: where page
# faults are dear, as on a virtual machine that charges each one, a file that parses just the
# headers it includes can take less CPU time than one that loads the shared header.
#
# GCC collects its garbage each time its heap has grown by the default share since the last
# collection, starting at 128 MB; a test batch spent a tenth of its time collecting. Where the
# machine has 1.5 GiB a core or more, each compiler may grow to 1 GiB before it first collects:
# the code is the same (only the options named in the debug info differ), a test batch peaks at
# about 0.8 GB instead of 0.65 GB, and each batch takes about a tenth less CPU time.
#
# Switches: -DLUMETRA_PCH=OFF turns precompiled headers off, -DLUMETRA_UNITY=OFF unity builds,
# -DLUMETRA_LIGHT_TESTS=OFF the test code's own flags, -DLUMETRA_LIGHT_DEBUG_INFO=OFF full debug
# info (-g) for the shipped code, -DLUMETRA_FAST_LINK=OFF the linker choice,
# -DLUMETRA_SPLIT_DWARF=OFF the split debug info, -DLUMETRA_SHARED_RESOURCES=OFF the one compiled
# copy of the program's resources, -DLUMETRA_LEAN_AUTOGEN=OFF the moc and uic steps of targets
# that need none, -DLUMETRA_ROOMY_COMPILER_HEAP=OFF GCC's own garbage collection thresholds;
# a target opts out with set_target_properties(<target> PROPERTIES LUMETRA_PCH OFF) or
# LUMETRA_UNITY OFF; one source leaves its unity batch with the source property
# SKIP_UNITY_BUILD_INCLUSION ON.
include_guard(GLOBAL)

option(LUMETRA_PCH "Precompile the common system headers once per group of targets" ON)
option(LUMETRA_UNITY "Compile the sources of each target in batches (unity build)" ON)
set(LUMETRA_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")
option(LUMETRA_LIGHT_TESTS "Compile test code at -O0 and benchmark code at -O1, both with -g1" ON)
option(LUMETRA_LIGHT_DEBUG_INFO "Give the shipped code line tables only (-g1) in RelWithDebInfo builds" ON)
option(LUMETRA_FAST_LINK "Link with mold, or with gold when mold is missing" ON)
option(LUMETRA_SPLIT_DWARF "Keep the debug info in .dwo files beside the objects" ON)
option(LUMETRA_SHARED_RESOURCES "Compile the program's resource file once for every target" ON)
option(LUMETRA_LEAN_AUTOGEN "Run moc and uic only for targets whose sources need them" ON)
option(LUMETRA_ROOMY_COMPILER_HEAP "Let GCC grow its heap to 1 GiB before it collects garbage" ON)
set(LUMETRA_BENCH_CODE_OPTIONS -O1 -g1)

if(LUMETRA_LIGHT_DEBUG_INFO AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # After the build type's -g, so it takes its place; test code and the hosts get it alike.
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
endif()

if(LUMETRA_FAST_LINK AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  find_program(LUMETRA_MOLD mold)
  find_program(LUMETRA_GOLD ld.gold)
  if(LUMETRA_MOLD)
    add_link_options(-fuse-ld=mold)
  elseif(LUMETRA_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()
if(LUMETRA_ROOMY_COMPILER_HEAP AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  cmake_host_system_information(RESULT _lumetra_memory_mib QUERY TOTAL_PHYSICAL_MEMORY)
  cmake_host_system_information(RESULT _lumetra_cores QUERY NUMBER_OF_LOGICAL_CORES)
  math(EXPR _lumetra_memory_wanted "1536 * ${_lumetra_cores}")
  if(_lumetra_memory_mib GREATER_EQUAL _lumetra_memory_wanted)
    add_compile_options(--param=ggc-min-expand=100 --param=ggc-min-heapsize=1048576)
  endif()
endif()
if(LUMETRA_SPLIT_DWARF AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-gsplit-dwarf)
endif()

# Folders whose own targets stay out of unity batches (relative to the top folder); their targets
# still use the precompiled headers. None today: a file that clashes with a neighbour of its batch
# goes into LUMETRA_UNITY_OWN_SOURCES below, or its helper gets a name of its own.
set(LUMETRA_UNITY_EXCLUDED_FOLDERS)
# Folders left out of unity batches together with every folder below them.
set(LUMETRA_UNITY_EXCLUDED_TREES Platform/Testing)

# Sources compiled on their own, outside the unity batch of their target: each repeats a helper
# name that a neighbour of its batch defines too, its using-directives make a name a neighbour
# brings in ambiguous, or it opens a namespace (the recording module's UI) that hides one of the
# same name its later neighbours mean (relative to the top folder). Batches shift as files come
# and go: -DLUMETRA_UNITY_BATCH_SIZE=0 compiles each target as one batch, which shows every clash
# at once.
set(LUMETRA_UNITY_OWN_SOURCES
    PhotoUtil/Config/src/PresetConfig.cpp
    Platform/App/CaptureSettings/src/CaptureWebCameraSettings.cpp
    Platform/KvHotkeyManager/src/X11KeyGrabber.cpp
    Platform/Media/MediaTypes/src/DataVideoFF.cpp
    Platform/Media/CaptuRE/tests/TestCameraTest.cpp
    Platform/Media/Converters/tests/DemuxTest.cpp
    Platform/RvScheduler/src/Scheduler.cpp
    src/Lib/Capture/src/Graph/EncoderFactory.cpp
    src/Lib/Capture/src/Graph/PipHelper.cpp
    src/Lib/Capture/tests/ErrorInfoTest.cpp
    src/Lib/Capture/tests/audio/ClickMixerTest.cpp
    src/Lib/Capture/tests/camera/WebcamMicrophonePairingTest.cpp
    src/Lib/SettingsRegistrations/src/IoCUserSettigns.cpp
    src/Lib/Util/Common/tests/PrivacyMonitorTest.cpp
    src/Lib/Util/FS/tests/TemporaryHardLinkTests.cpp
    src/Module/Capturing/src/Actions/CaptureModuleActions.cpp
    src/Module/Capturing/src/Audio/AudioViewController.cpp
    src/Module/Capturing/src/Audio/SoundErrorHandler.cpp
    src/Module/Capturing/src/States/CaptureInitialization.cpp
    src/Module/Capturing/src/States/DeviceLossQuestion.cpp
    src/Module/Common/src/SettingsDialog/Widgets/Effects/EffectsTabWidgetForm.cpp
    src/Module/Common/src/SettingsDialog/Widgets/General/GeneralTabWidgetForm.cpp
    src/Module/Common/src/SettingsDialog/Widgets/Shortcuts/ShortcutsTabWidget.cpp
    src/Module/Common/src/SettingsDialog/Widgets/Shortcuts/ShortcutsTabWidgetForm.cpp
    src/Module/Common/src/SettingsDialog/Widgets/WebCamera/WebCameraTabWidget.cpp
    src/Module/Common/src/SettingsDialog/Widgets/WebCamera/WebCameraTabWidgetForm.cpp
    src/Module/Launcher/src/UI/Sidebar/SidebarUi.cpp
    src/Service/AreaSelector/tests/EngineTests.cpp)

# The groups with a precompiled header: sources with glog and the standard library, with Qt Core,
# with Qt Widgets, and the tests (Qt Widgets, glog, GoogleTest).
set(LUMETRA_PCH_GROUPS StdGlog CoreGlog WidgetsGlog WidgetsGlogTest)

# ccache reuses results of sources compiled against a precompiled header only when GCC leaves a
# pointer to the header in its preprocessed output (scripts/build.sh sets the sloppiness it needs).
if(LUMETRA_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
endif()

set(_lumetra_pch_std
    <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstddef> <cstdint>
    <cstdlib> <cstring> <deque> <filesystem> <functional> <list> <map> <memory> <mutex>
    <optional> <set> <sstream> <stdexcept> <string> <thread> <unordered_map> <unordered_set>
    <utility> <vector>)
set(_lumetra_pch_glog <glog/logging.h>)
set(_lumetra_pch_qt_core
    <QtCore/QByteArray> <QtCore/QCoreApplication> <QtCore/QDateTime> <QtCore/QDebug>
    <QtCore/QDir> <QtCore/QEvent> <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QHash>
    <QtCore/QList> <QtCore/QMap> <QtCore/QObject> <QtCore/QPointer> <QtCore/QProcess>
    <QtCore/QRect> <QtCore/QSettings> <QtCore/QSize> <QtCore/QString> <QtCore/QStringList>
    <QtCore/QTemporaryDir> <QtCore/QThread> <QtCore/QTimer> <QtCore/QUrl> <QtCore/QVariant>
    <QtCore/QVector>)
set(_lumetra_pch_qt_widgets
    <QtGui/QColor> <QtGui/QFont> <QtGui/QGuiApplication> <QtGui/QIcon> <QtGui/QImage>
    <QtGui/QKeyEvent> <QtGui/QMouseEvent> <QtGui/QPainter> <QtGui/QPixmap> <QtGui/QScreen>
    <QtGui/QWindow> <QtWidgets/QAction> <QtWidgets/QApplication> <QtWidgets/QCheckBox>
    <QtWidgets/QComboBox> <QtWidgets/QDialog> <QtWidgets/QGraphicsScene>
    <QtWidgets/QGraphicsView> <QtWidgets/QHBoxLayout> <QtWidgets/QLabel> <QtWidgets/QLineEdit>
    <QtWidgets/QMenu> <QtWidgets/QPushButton> <QtWidgets/QVBoxLayout> <QtWidgets/QWidget>)
set(_lumetra_pch_test <gtest/gtest.h> <gmock/gmock.h>)

# _lumetra_targets_below(<dir> <out>): every target made in <dir> and the folders below it.
function(_lumetra_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _lumetra_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# _lumetra_compile_closure(<target> <out>): the targets whose headers <target> compiles against:
# what it links, and what those pass on publicly. Link-only entries carry no headers.
function(_lumetra_compile_closure target out)
  get_target_property(queue ${target} LINK_LIBRARIES)
  set(seen)
  while(queue)
    list(POP_FRONT queue item)
    if(NOT item OR item MATCHES "^\\$<" OR item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(real ${item} ALIASED_TARGET)
    if(real)
      list(APPEND queue ${real})
      continue()
    endif()
    get_target_property(next ${item} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND queue ${next})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# _lumetra_is_test_code(<target> <out>): whether <target> is test or benchmark code that gets the
# test code's own flags (see the top).
function(_lumetra_is_test_code target out)
  set(${out} OFF PARENT_SCOPE)
  if(LUMETRA_LIGHT_TESTS)
    lumetra_is_test_target(${target} test)
    set(${out} ${test} PARENT_SCOPE)
  endif()
endfunction()

# lumetra_is_test_target(<target> <out>): whether <target> is test or benchmark code: made under a
# tests/, Testing/ or bench/ folder, or linking GoogleTest.
function(lumetra_is_test_target target out)
  set(${out} OFF PARENT_SCOPE)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${dir})
  if(relative MATCHES "(^|/)(tests|Testing)(/|$)" OR relative MATCHES "^bench(/|$)")
    set(${out} ON PARENT_SCOPE)
    return()
  endif()
  _lumetra_compile_closure(${target} closure)
  foreach(gtest GTest::gtest GTest::gmock GTest::GTest GTest::GMock)
    if(gtest IN_LIST closure)
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# _lumetra_optimised_test_code(<target> <out>): whether test code <target> compiles at
# LUMETRA_BENCH_CODE_OPTIONS: benchmarks, and test programs with the property LUMETRA_OPTIMISED ON
# (see the top).
function(_lumetra_optimised_test_code target out)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${dir})
  get_target_property(optimised ${target} LUMETRA_OPTIMISED)
  if(relative MATCHES "^bench(/|$)" OR optimised)
    set(${out} ON PARENT_SCOPE)
  else()
    set(${out} OFF PARENT_SCOPE)
  endif()
endfunction()

# _lumetra_pch_group(<target> <out>): the group key of <target>, or "" when it stays out.
function(_lumetra_pch_group target out)
  set(${out} "" PARENT_SCOPE)
  get_target_property(type ${target} TYPE)
  get_target_property(imported ${target} IMPORTED)
  get_target_property(opt_in ${target} LUMETRA_PCH)
  if(imported OR NOT type MATCHES "^(SHARED_LIBRARY|MODULE_LIBRARY|STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
     OR (NOT opt_in AND NOT opt_in STREQUAL "opt_in-NOTFOUND"))
    return()
  endif()
  # Own code-generation options or macros the headers read: the shared header would not fit.
  # The top folder's options (-gsplit-dwarf) reach every target and the hosts alike.
  get_target_property(options ${target} COMPILE_OPTIONS)
  get_target_property(definitions ${target} COMPILE_DEFINITIONS)
  get_directory_property(common DIRECTORY ${CMAKE_SOURCE_DIR} COMPILE_OPTIONS)
  foreach(option IN LISTS options)
    if(option IN_LIST common)
      continue()
    endif()
    if(option MATCHES "^-(f|O|m|g|std|D|U|include)")
      return()
    endif()
  endforeach()
  foreach(definition IN LISTS definitions)
    if(definition MATCHES "^(QT_|GLOG_|GTEST_|BOOST_|_)")
      return()
    endif()
  endforeach()
  get_target_property(own_headers ${target} PRECOMPILE_HEADERS)
  get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
  if(own_headers OR reused)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
  if(NOT sources)
    return()
  endif()

  _lumetra_compile_closure(${target} closure)
  if(Qt5::Widgets IN_LIST closure)
    set(key Widgets)
  elseif(Qt5::Core IN_LIST closure)
    set(key Core)
  elseif(type STREQUAL "EXECUTABLE")
    # Programs without Qt compile position-independent executables (-fPIE), the host does not.
    return()
  else()
    set(key Std)
  endif()
  if(Lumetra::glog IN_LIST closure)
    string(APPEND key Glog)
  endif()
  if(GTest::gmock IN_LIST closure OR GTest::GMock IN_LIST closure)
    string(APPEND key Test)
  endif()
  # Test code compiles with its own flags, and only the test groups' headers are built with them.
  _lumetra_is_test_code(${target} test_code)
  if(test_code AND NOT key MATCHES "Test$")
    return()
  endif()
  # Benchmarks and optimised test programs keep their own optimisation, which the test groups'
  # headers were not built with.
  _lumetra_optimised_test_code(${target} optimised)
  if(test_code AND optimised)
    return()
  endif()
  # Each header takes 80-220 MB in every build folder: only the groups most sources fall in get one.
  if(NOT key IN_LIST LUMETRA_PCH_GROUPS)
    return()
  endif()
  # Libraries found through pkg-config may pass system macros on (libpulse: -D_REENTRANT) that the
  # C and C++ library headers read; the shared header was built without them.
  foreach(item IN LISTS closure)
    get_target_property(options ${item} INTERFACE_COMPILE_OPTIONS)
    get_target_property(definitions ${item} INTERFACE_COMPILE_DEFINITIONS)
    foreach(option IN LISTS options definitions)
      if(option MATCHES "^(-D)?_" OR option MATCHES "^-U" OR option STREQUAL "-pthread")
        return()
      endif()
    endforeach()
  endforeach()
  set(${out} ${key} PARENT_SCOPE)
endfunction()

# _lumetra_pch_host(<key>): the target compiling the precompiled header of group <key>.
function(_lumetra_pch_host key)
  set(host LumetraPch${key})
  if(TARGET ${host})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/lumetra-pch/${key}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the shared precompiled header of one group of targets.\n")
  add_library(${host} OBJECT ${source})
  set_target_properties(${host} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
                                           POSITION_INDEPENDENT_CODE ON LUMETRA_PCH OFF)
  set(headers ${_lumetra_pch_std})
  if(key MATCHES "^Widgets")
    target_link_libraries(${host} PRIVATE Qt5::Widgets)
    list(APPEND headers ${_lumetra_pch_qt_core} ${_lumetra_pch_qt_widgets})
  elseif(key MATCHES "^Core")
    target_link_libraries(${host} PRIVATE Qt5::Core)
    list(APPEND headers ${_lumetra_pch_qt_core})
  endif()
  if(key MATCHES "Glog")
    target_link_libraries(${host} PRIVATE Lumetra::glog)
    list(APPEND headers ${_lumetra_pch_glog})
  endif()
  if(key MATCHES "Test")
    target_link_libraries(${host} PRIVATE GTest::gtest GTest::gmock)
    list(APPEND headers ${_lumetra_pch_test})
    if(LUMETRA_LIGHT_TESTS)
      target_compile_options(${host} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${LUMETRA_TEST_CODE_OPTIONS}>")
    endif()
  endif()
  list(TRANSFORM headers REPLACE "(.+)" "$<$<COMPILE_LANGUAGE:CXX>:\\1>")
  target_precompile_headers(${host} PRIVATE ${headers})
endfunction()

# _lumetra_unity(<target>): batches the sources of <target> unless its folder is left out.
function(_lumetra_unity target)
  get_target_property(opt_in ${target} LUMETRA_UNITY)
  get_target_property(type ${target} TYPE)
  get_target_property(imported ${target} IMPORTED)
  if(imported OR NOT type MATCHES "^(SHARED_LIBRARY|MODULE_LIBRARY|STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
     OR (NOT opt_in AND NOT opt_in STREQUAL "opt_in-NOTFOUND"))
    return()
  endif()
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${dir})
  if(relative IN_LIST LUMETRA_UNITY_EXCLUDED_FOLDERS)
    return()
  endif()
  foreach(folder IN LISTS LUMETRA_UNITY_EXCLUDED_TREES)
    if(relative STREQUAL folder OR relative MATCHES "^${folder}/")
      return()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                                             UNITY_BUILD_BATCH_SIZE ${LUMETRA_UNITY_BATCH_SIZE})
  # GCC warns of a class using a type of an anonymous namespace only when the class is not in the
  # main file; in a batch every source but the batch file itself looks like a header.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${dir})
    file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${absolute})
    if(path IN_LIST LUMETRA_UNITY_OWN_SOURCES)
      set_source_files_properties(${absolute} DIRECTORY ${dir} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# _lumetra_share_resources(<targets>...): the program's resource file, which the program and many
# test programs list among their sources, is turned into code and compiled once, without the
# precompiled header (which would cost more to load than the file's own compilation), and every
# target that listed it takes that one object instead.
function(_lumetra_share_resources)
  set(qrc ${CMAKE_SOURCE_DIR}/resources/lumetra.qrc)
  set(users)
  foreach(target IN LISTS ARGN)
    get_target_property(imported ${target} IMPORTED)
    get_target_property(type ${target} TYPE)
    if(imported OR type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    set(kept)
    set(found OFF)
    foreach(source IN LISTS sources)
      get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${dir})
      if(absolute STREQUAL qrc)
        set(found ON)
      else()
        list(APPEND kept ${source})
      endif()
    endforeach()
    if(found)
      list(APPEND users ${target})
      set_property(TARGET ${target} PROPERTY SOURCES ${kept})
    endif()
  endforeach()
  if(NOT users)
    return()
  endif()
  add_library(LumetraResources OBJECT ${qrc})
  target_link_libraries(LumetraResources PRIVATE Qt5::Core)
  set_target_properties(LumetraResources PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC ON
                                                    LUMETRA_PCH OFF LUMETRA_UNITY OFF)
  foreach(target IN LISTS users)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:LumetraResources>)
  endforeach()
endfunction()

# _lumetra_lean_autogen(<target>): turns AUTOMOC and AUTOUIC off for a target none of whose
# sources (nor the headers beside them, which moc reads too) declares a meta-object or includes
# moc or uic output. Most test programs need neither, and each such step costs a compiler run for
# moc's macro definitions, a scan, an empty object to compile, and above all an ordering edge:
# a target with AUTOMOC compiles nothing until every library it links is linked.
# Sources are read when the build folder is configured. A new source file re-runs the configure
# step (the source lists are globbed with CONFIGURE_DEPENDS); an existing one that gains
# Q_OBJECT is caught by a small check that runs whenever the target's sources change: it fails
# the build with a message and marks the build folder for configuring again, so the next build
# turns moc on for that target.
set(_lumetra_moc_macros Q_OBJECT Q_GADGET Q_NAMESPACE Q_NAMESPACE_EXPORT Q_PLUGIN_METADATA)
set(_lumetra_header_extensions h hh hpp hxx)
# _lumetra_moc_macro_pattern(<target> <out>): a pattern matching the macros moc looks for in the
# sources of <target>.
function(_lumetra_moc_macro_pattern target out)
  get_target_property(macros ${target} AUTOMOC_MACRO_NAMES)
  if(NOT macros)
    set(macros)
  endif()
  list(APPEND macros ${_lumetra_moc_macros})
  list(REMOVE_DUPLICATES macros)
  list(JOIN macros "|" pattern)
  set(${out} ${pattern} PARENT_SCOPE)
endfunction()

function(_lumetra_lean_autogen target)
  get_target_property(type ${target} TYPE)
  get_target_property(imported ${target} IMPORTED)
  if(imported OR NOT type MATCHES "^(SHARED_LIBRARY|MODULE_LIBRARY|STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(automoc ${target} AUTOMOC)
  get_target_property(autouic ${target} AUTOUIC)
  if(NOT automoc AND NOT autouic)
    return()
  endif()
  _lumetra_moc_macro_pattern(${target} macro_pattern)
  set(pattern "(${macro_pattern})|#[ \t]*include[ \t]*[\"<]([^\">]*/)?(ui_[^\">]*\\.h|moc_[^\">]*\\.cpp|[^\">]*\\.moc)[\">]")

  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(scanned)
  foreach(source IN LISTS sources)
    # Objects of another target need nothing here; any other expression could hide a header.
    if(source MATCHES "^\\$<TARGET_OBJECTS:[^>]*>$")
      continue()
    elseif(source MATCHES "\\$<")
      return()
    endif()
    get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${dir})
    get_source_file_property(generated ${absolute} DIRECTORY ${dir} GENERATED)
    if(absolute MATCHES "\\.ui$" OR generated OR NOT EXISTS ${absolute})
      return()
    endif()
    if(NOT absolute MATCHES "\\.(c|cc|cpp|cxx|h|hh|hpp|hxx)$")
      continue()
    endif()
    list(APPEND scanned ${absolute})
    if(absolute MATCHES "\\.(cc|cpp|cxx)$")
      get_filename_component(folder ${absolute} DIRECTORY)
      get_filename_component(base ${absolute} NAME_WLE)
      foreach(extension IN LISTS _lumetra_header_extensions)
        foreach(header ${folder}/${base}.${extension} ${folder}/${base}_p.${extension})
          if(EXISTS ${header})
            list(APPEND scanned ${header})
          endif()
        endforeach()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES scanned)
  foreach(file IN LISTS scanned)
    file(STRINGS ${file} hits REGEX "${pattern}" LIMIT_COUNT 1)
    if(hits)
      return()
    endif()
  endforeach()

  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
  if(NOT scanned)
    return()
  endif()
  # The check: it reads the same files with the same pattern whenever one of them changes, before
  # the target compiles anything.
  set(stamp ${CMAKE_BINARY_DIR}/lumetra-autogen/${target}.stamp)
  set(inputs ${CMAKE_BINARY_DIR}/lumetra-autogen/${target}.cmake)
  list(JOIN scanned "]==]\n    [==[" files)
  file(CONFIGURE OUTPUT ${inputs} CONTENT
       "set(target ${target})\nset(pattern [==[${pattern}]==])\nset(files\n    [==[${files}]==])\n"
       @ONLY)
  add_custom_command(OUTPUT ${stamp}
                     COMMAND ${CMAKE_COMMAND} -DINPUTS=${inputs} -DMARKER=${_lumetra_autogen_marker}
                             -DSTAMP=${stamp} -P ${_lumetra_autogen_check}
                     DEPENDS ${scanned} ${inputs} ${_lumetra_autogen_check}
                     COMMENT "Checking that ${target} still needs no moc" VERBATIM)
  add_custom_target(${target}_moc_check DEPENDS ${stamp})
  add_dependencies(${target} ${target}_moc_check)
endfunction()

# _lumetra_headers_need_moc(<target> <out>): whether a header moc reads for <target> (one of its
# sources, or beside a source with the same name) declares a meta-object, so that moc's output
# for it lands in the file that gathers the headers' moc output.
function(_lumetra_headers_need_moc target out)
  set(${out} OFF PARENT_SCOPE)
  _lumetra_moc_macro_pattern(${target} pattern)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(headers)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\$<")
      continue()
    endif()
    get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${dir})
    get_filename_component(folder ${absolute} DIRECTORY)
    get_filename_component(base ${absolute} NAME_WLE)
    if(absolute MATCHES "\\.(h|hh|hpp|hxx)$")
      list(APPEND headers ${absolute})
    elseif(absolute MATCHES "\\.(cc|cpp|cxx)$")
      foreach(extension IN LISTS _lumetra_header_extensions)
        list(APPEND headers ${folder}/${base}.${extension} ${folder}/${base}_p.${extension})
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES headers)
  foreach(header IN LISTS headers)
    if(EXISTS ${header})
      file(STRINGS ${header} hits REGEX "(${pattern})" LIMIT_COUNT 1)
      if(hits)
        set(${out} ON PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
endfunction()

# lumetra_apply_build_speedups(): call once at the end of the top-level CMakeLists.txt.
function(lumetra_apply_build_speedups)
  # Read here, once every option of the tree (the sanitizers' among them) is known.
  if(LUMETRA_SANITIZE_THREAD)
    set(LUMETRA_TEST_CODE_OPTIONS -O1 -g1)
  else()
    set(LUMETRA_TEST_CODE_OPTIONS -O0 -g1)
  endif()
  _lumetra_targets_below(${CMAKE_SOURCE_DIR} targets)
  if(LUMETRA_SHARED_RESOURCES)
    _lumetra_share_resources(${targets})
  endif()
  if(LUMETRA_LEAN_AUTOGEN)
    # The check's marker: a file the configure step depends on, touched when a check fails.
    set(_lumetra_autogen_marker ${CMAKE_BINARY_DIR}/lumetra-autogen-rescan.stamp)
    set(_lumetra_autogen_check ${CMAKE_SOURCE_DIR}/cmake/LumetraAutogenCheck.cmake)
    if(NOT EXISTS ${_lumetra_autogen_marker})
      file(WRITE ${_lumetra_autogen_marker} "")
    endif()
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${_lumetra_autogen_marker})
    foreach(target IN LISTS targets)
      _lumetra_lean_autogen(${target})
    endforeach()
  endif()
  foreach(target IN LISTS targets)
    if(LUMETRA_PCH)
      _lumetra_pch_group(${target} key)
      if(key)
        _lumetra_pch_host(${key})
        target_precompile_headers(${target} REUSE_FROM LumetraPch${key})
        # The file that gathers moc's output of the target's headers is empty when none of them
        # declares a meta-object; loading the header would cost more than it saves there. Where
        # one does, the file includes that header and all it includes, and the shared header
        # halves its compile time.
        get_target_property(automoc ${target} AUTOMOC)
        get_target_property(binary_dir ${target} BINARY_DIR)
        set(headers_need_moc OFF)
        if(automoc)
          _lumetra_headers_need_moc(${target} headers_need_moc)
        endif()
        if(automoc AND NOT headers_need_moc)
          set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
                                      DIRECTORY ${binary_dir} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
      endif()
    endif()
    if(LUMETRA_UNITY)
      _lumetra_unity(${target})
    endif()
    _lumetra_is_test_code(${target} test_code)
    if(test_code)
      get_target_property(type ${target} TYPE)
      get_target_property(imported ${target} IMPORTED)
      if(NOT imported AND type MATCHES "^(SHARED_LIBRARY|MODULE_LIBRARY|STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        _lumetra_optimised_test_code(${target} optimised)
        if(optimised)
          set(options ${LUMETRA_BENCH_CODE_OPTIONS})
        else()
          set(options ${LUMETRA_TEST_CODE_OPTIONS})
        endif()
        target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:C,CXX>:${options}>")
      endif()
    endif()
  endforeach()
endfunction()
