# 32-bit Windows (x86), cross-compiled with Debian's mingw-w64; the
# tests run under 32-bit wine (wine32, architecture i386).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(vantoris_target i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw_w64.cmake)
