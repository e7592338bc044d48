# Cross build of the calculation and its tests for i686, run under qemu's
# user-mode emulation: cmake --preset cross-i686
set(SILA_CROSS_PROCESSOR i686)
set(SILA_CROSS_TRIPLE i686-linux-gnu)
set(SILA_CROSS_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
