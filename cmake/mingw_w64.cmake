# What both Windows toolchains share: Debian's mingw-w64 for the target
# named by vantoris_target, in its POSIX thread model, with its resource
# compiler for the application manifest; the tests run under Debian's
# wine.
set(CMAKE_SYSTEM_NAME Windows)
set(vantoris_compiler_suffix -posix)
include(${CMAKE_CURRENT_LIST_DIR}/cross_gcc.cmake)
set(CMAKE_RC_COMPILER ${vantoris_target}-windres)

# One self-contained .exe: no libgcc, libstdc++ or winpthread DLL to
# ship. No link time in the PE header, so that a rebuild is identical.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")

# wine keeps its Windows installation in a prefix, made on first use
# (slowly); both Windows builds share this one in the build folder,
# owned by whoever builds. A 64-bit prefix runs 32-bit programs too,
# under Debian's wine32. WINEDEBUG=-all keeps wine's diagnostics out of
# the test output, and the overrides stop it from offering to install
# .NET and Gecko. wine maps Unix file names to Windows ones through the
# locale's character set: LC_ALL=C.UTF-8, so that the tests' non-ASCII
# names reach the programs whatever the caller's locale (release/run's
# is C). wine_retry.sh starts a program once more when wine failed to
# load it at all, which it does now and then.
get_filename_component(vantoris_wineprefix ${CMAKE_BINARY_DIR}/../wineprefix ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR
    env LC_ALL=C.UTF-8 WINEDEBUG=-all WINEPREFIX=${vantoris_wineprefix} WINEDLLOVERRIDES=mscoree,mshtml=
    sh ${CMAKE_CURRENT_LIST_DIR}/wine_retry.sh)
