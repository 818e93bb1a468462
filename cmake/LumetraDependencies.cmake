# Third-party packages, found once for the whole tree.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

set(QT_DEFAULT_MAJOR_VERSION 5)
find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Network Sql DBus Svg X11Extras Test)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
set(CMAKE_AUTOUIC ON)

find_package(Boost 1.74 REQUIRED COMPONENTS thread chrono date_time filesystem system program_options)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(GTest REQUIRED)
# zlib: the media core writes PNG files with it.
find_package(ZLIB REQUIRED)

pkg_check_modules(GLOG REQUIRED IMPORTED_TARGET libglog)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET
  libavformat>=59 libavcodec>=59 libavutil>=57 libswscale>=6 libswresample>=4 libavfilter>=8)
pkg_check_modules(PULSE REQUIRED IMPORTED_TARGET libpulse)
pkg_check_modules(PULSE_SIMPLE REQUIRED IMPORTED_TARGET libpulse-simple)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET
  xcb xcb-shm xcb-xfixes xcb-composite xcb-randr xcb-xinerama xcb-xinput xcb-xkb xcb-shape
  xcb-res xcb-xtest xcb-ewmh xcb-icccm xkbcommon xkbcommon-x11 x11 x11-xcb)

# libyuv: SIMD conversion of screen pictures to the encoders' YUV (Debian ships no pkg-config file).
find_path(LIBYUV_INCLUDE_DIR libyuv.h REQUIRED)
find_library(LIBYUV_LIBRARY yuv REQUIRED)
add_library(Lumetra::yuv UNKNOWN IMPORTED)
set_target_properties(Lumetra::yuv PROPERTIES IMPORTED_LOCATION "${LIBYUV_LIBRARY}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${LIBYUV_INCLUDE_DIR}")

# One alias for glog so that every library writes the same name.
add_library(Lumetra::glog INTERFACE IMPORTED)
target_link_libraries(Lumetra::glog INTERFACE PkgConfig::GLOG)
target_compile_definitions(Lumetra::glog INTERFACE GLOG_NO_ABBREVIATED_SEVERITIES)
