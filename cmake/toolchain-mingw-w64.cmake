# Windows x86-64, cross-compiled with Debian's mingw-w64 (its POSIX
# thread model); the tests run under Debian's wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(vantoris_target x86_64-w64-mingw32)
set(vantoris_compiler_suffix -posix)
include(${CMAKE_CURRENT_LIST_DIR}/cross_gcc.cmake)

# One self-contained .exe: no libgcc, libstdc++ or winpthread DLL to ship.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# wine keeps its Windows installation in a prefix of its own, made on
# first use; this one lives in the build folder, owned by whoever builds.
# WINEDEBUG=-all keeps wine's diagnostics out of the test output, and
# the overrides stop it from offering to install .NET and Gecko.
set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEDEBUG=-all WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDLLOVERRIDES=mscoree,mshtml=
    wine)
