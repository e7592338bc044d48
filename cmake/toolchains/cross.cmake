# What the cross builds share; each target's file sets SILA_CROSS_PROCESSOR,
# SILA_CROSS_TRIPLE (Debian's cross compiler prefix) and SILA_CROSS_QEMU
# (qemu's user-mode emulator) and includes this.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${SILA_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${SILA_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${SILA_CROSS_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${SILA_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Linked statically, the programs need no system root under the emulator.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SILA_CROSS_QEMU})
# GoogleTest compiled from Debian's packaged sources with this compiler.
set(SILA_GTEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources")
