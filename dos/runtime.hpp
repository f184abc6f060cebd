// The few C library functions that the tool's objects call, and GCC's
// 64-bit division, for the DOS build, which has neither a C library nor
// a 16-bit libgcc. Named dos_* so that a native build can test them
// beside its own C library; the DOS linker script (vantoris.ld) gives
// them the names the objects call.
#ifndef VANTORIS_DOS_RUNTIME_HPP
#define VANTORIS_DOS_RUNTIME_HPP

#include <cstddef>
#include <cstdint>

extern "C" {

void *dos_memcpy(void *to, const void *from, std::size_t size);
void *dos_memmove(void *to, const void *from, std::size_t size);
void *dos_memset(void *to, int byte, std::size_t size);
void *dos_memchr(const void *from, int byte, std::size_t size);
std::size_t dos_strlen(const char *text);

// __udivmoddi4 and __udivdi3: quotient, and the remainder when asked for.
std::uint64_t dos_udivmod64(std::uint64_t dividend, std::uint64_t divisor,
                            std::uint64_t *remainder);
std::uint64_t dos_udiv64(std::uint64_t dividend, std::uint64_t divisor);
}

#endif
