# 64-bit ARM Linux, cross-compiled with Debian's g++-aarch64-linux-gnu;
# the tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(vantoris_target aarch64-linux-gnu)
set(vantoris_qemu aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross_gcc.cmake)
