# Big-endian 64-bit Linux (IBM Z), cross-compiled with Debian's
# g++-s390x-linux-gnu; the tests run under qemu-user, which finds the
# target's libraries under /usr/s390x-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(vantoris_target s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross_gcc.cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/s390x-linux-gnu)
