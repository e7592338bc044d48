# Cross build of the calculation and its tests for s390x, run under qemu's
# user-mode emulation: cmake --preset cross-s390x
set(SILA_CROSS_PROCESSOR s390x)
set(SILA_CROSS_TRIPLE s390x-linux-gnu)
set(SILA_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
