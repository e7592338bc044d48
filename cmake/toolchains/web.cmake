# The page for browsers: Qt for WebAssembly as scripts/web-qt builds it, in
# the Debian 13 system of scripts/web-test, where Qt is kept in /keep/install
# (SILA_WEB_QT). Qt's own toolchain file brings in emscripten's, and node
# runs what is built (the calculation's tests).
if(NOT SILA_WEB_QT)
  if(DEFINED ENV{SILA_WEB_QT})
    set(SILA_WEB_QT $ENV{SILA_WEB_QT})
  else()
    set(SILA_WEB_QT /keep/install)
  endif()
endif()
set(SILA_WEB_QT ${SILA_WEB_QT} CACHE PATH "Qt built for WebAssembly by scripts/web-qt")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SILA_WEB_QT)
# Qt looks for emscripten where scripts/web-qt showed it Debian's.
if(NOT DEFINED ENV{EMSDK})
  get_filename_component(SILA_WEB_EMSDK ${SILA_WEB_QT}/../emsdk ABSOLUTE)
  set(ENV{EMSDK} ${SILA_WEB_EMSDK})
endif()
include(${SILA_WEB_QT}/lib/cmake/Qt6/qt.toolchain.cmake)
# GoogleTest compiled from Debian's packaged sources with emscripten.
set(SILA_GTEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources")
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
# Debian's Qt leaves a static program's plug-ins to the program by default;
# this one takes Qt's (its platform, and the image readers it asks for).
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF CACHE BOOL "")
# The calculation reports an arithmetic fault by throwing, and the windows
# catch it: exceptions are caught (emscripten's default only throws), as
# WebAssembly's own, as Qt for WebAssembly is built.
string(APPEND CMAKE_CXX_FLAGS_INIT " -fwasm-exceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -fwasm-exceptions")
# No threads in the page (Qt is built without them), and GoogleTest is told so.
set(gtest_disable_pthreads ON CACHE BOOL "")
