# 32-bit x86 Linux, where long and a plain off_t are 32 bits. Debian's
# g++-multilib (g++ -m32) cannot be installed beside its cross
# compilers, so this uses g++-i686-linux-gnu, the same compiler for the
# same target. Linked statically, the programs run directly on an
# x86-64 kernel without a 32-bit C library installed: no emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(vantoris_target i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross_gcc.cmake)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
