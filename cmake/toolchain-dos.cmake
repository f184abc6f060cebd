# DOS 3.3 and later on a 386 or later: Debian's i686 cross compiler
# making real-mode code (-m16: 16-bit code that uses the 386's 32-bit
# registers through prefixes), linked by its ld into a flat .COM image
# with dos/vantoris.ld. Only the general registers: DOSBox's processor,
# like a 386, has no SSE, and code using it hangs there. No C library,
# no exceptions, no RTTI: dos/ gives the little the tool needs.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(VANTORIS_DOS ON)

set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_LINKER i686-linux-gnu-ld)
set(CMAKE_CXX_FLAGS_INIT
    "-m16 -march=i386 -mgeneral-regs-only -mpreferred-stack-boundary=2 -fomit-frame-pointer -ffreestanding -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-pic -fno-asynchronous-unwind-tables")
set(CMAKE_CXX_LINK_EXECUTABLE
    "<CMAKE_LINKER> -m elf_i386 --no-dynamic-linker <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")
# The compiler's test programs cannot be linked without the start-up.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
