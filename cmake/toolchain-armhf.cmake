# 32-bit ARM Linux with hardware floating point, cross-compiled with
# Debian's g++-arm-linux-gnueabihf; the tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(vantoris_target arm-linux-gnueabihf)
set(vantoris_qemu arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross_gcc.cmake)
