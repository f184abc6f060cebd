# 32-bit x86 Linux, where long and a plain off_t are 32 bits. Debian's
# g++-multilib (g++ -m32) cannot be installed beside its cross
# compilers, so this uses g++-i686-linux-gnu, the same compiler for the
# same target.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(vantoris_target i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross_gcc.cmake)

# An x86-64 kernel runs 32-bit x86 programs itself, so the tests run
# natively, started through the target's own dynamic loader with the
# target's libraries. Not under qemu-i386: a program that forks there
# (as the process tests do) never gets past the fork in the child.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/${vantoris_target}/lib/ld-linux.so.2 --library-path
                                  /usr/${vantoris_target}/lib)
