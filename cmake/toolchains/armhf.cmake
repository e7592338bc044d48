# Cross build of the calculation and its tests for armhf, run under qemu's
# user-mode emulation: cmake --preset cross-armhf
set(SILA_CROSS_PROCESSOR armhf)
set(SILA_CROSS_TRIPLE arm-linux-gnueabihf)
set(SILA_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
