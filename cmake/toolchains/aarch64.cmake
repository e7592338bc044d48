# Cross build of the calculation and its tests for aarch64, run under qemu's
# user-mode emulation: cmake --preset cross-aarch64
set(SILA_CROSS_PROCESSOR aarch64)
set(SILA_CROSS_TRIPLE aarch64-linux-gnu)
set(SILA_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
