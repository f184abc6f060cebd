# 32-bit x86 Linux, where long and a plain off_t are 32 bits. Debian's
# g++-multilib (g++ -m32) cannot be installed beside its cross
# compilers, so this uses g++-i686-linux-gnu, the same compiler for the
# same target; the tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(vantoris_target i686-linux-gnu)
set(vantoris_qemu i386)
include(${CMAKE_CURRENT_LIST_DIR}/cross_gcc.cmake)
