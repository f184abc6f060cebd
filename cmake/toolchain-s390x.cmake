# Big-endian 64-bit Linux (IBM Z), cross-compiled with Debian's
# g++-s390x-linux-gnu; the tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(vantoris_target s390x-linux-gnu)
set(vantoris_qemu s390x)
include(${CMAKE_CURRENT_LIST_DIR}/cross_gcc.cmake)
