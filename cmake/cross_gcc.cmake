# What every cross toolchain here shares: Debian's GCC for the target
# named by vantoris_target (the compilers' prefix, and the folder under
# /usr that holds the target's headers and libraries), searched for the
# target's files only, never this machine's. A Linux target's tests run
# under qemu-user (qemu-${vantoris_qemu}), which finds the target's
# libraries in that same folder.
set(CMAKE_C_COMPILER ${vantoris_target}-gcc${vantoris_compiler_suffix})
set(CMAKE_CXX_COMPILER ${vantoris_target}-g++${vantoris_compiler_suffix})

set(CMAKE_FIND_ROOT_PATH /usr/${vantoris_target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(vantoris_qemu)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${vantoris_qemu} -L /usr/${vantoris_target})
endif()
