# Cross build for 64-bit Windows with Debian's MinGW-w64 compiler (its POSIX
# threads flavour, for std::thread), run under Wine: cmake --preset
# cross-windows. Qt for MinGW comes from scripts/windows-qt, which builds it
# once with this same file; its folder is SILA_WINDOWS_QT (default: the cache
# folder that script uses).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(SILA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SILA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SILA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${SILA_MINGW}-windres)
set(CMAKE_AR ${SILA_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${SILA_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT SILA_WINDOWS_QT)
  if(DEFINED ENV{SILA_WINDOWS_QT})
    set(SILA_WINDOWS_QT $ENV{SILA_WINDOWS_QT})
  else()
    # The script alone knows Qt's version and its cache folder.
    execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../../scripts/windows-qt --folder
                    OUTPUT_VARIABLE SILA_WINDOWS_QT OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
endif()
set(SILA_WINDOWS_QT ${SILA_WINDOWS_QT} CACHE PATH "Qt built for MinGW by scripts/windows-qt")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SILA_WINDOWS_QT)

set(CMAKE_FIND_ROOT_PATH /usr/${SILA_MINGW} ${SILA_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Qt's tools (moc, rcc, uic) are the build machine's, of the same version.
set(QT_HOST_PATH /usr CACHE PATH "")
execute_process(COMMAND gcc -print-multiarch OUTPUT_VARIABLE SILA_HOST_MULTIARCH OUTPUT_STRIP_TRAILING_WHITESPACE)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${SILA_HOST_MULTIARCH}/cmake CACHE PATH "")

# One program file: the compiler's own libraries linked in, stripped, no time stamp
# in the file's header, so that a commit gives the same bytes every time.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -s -Wl,--no-insert-timestamp")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
# GoogleTest compiled from Debian's packaged sources with this compiler.
set(SILA_GTEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources")
# The tests are listed under Wine when ctest runs, in the test preset's prefix.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
