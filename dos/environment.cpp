#include "dos/environment.hpp"

#include <cstdint>

// Set by the linker script: the environment's segment, in the program
// segment prefix.
extern "C" const std::uint16_t environment_segment;

namespace {

// A block is at most 32 KiB; one without its empty string ends here.
constexpr std::uint16_t block_max = 0x8000;

unsigned char far_byte(std::uint16_t segment, std::uint16_t offset)
{
    unsigned char byte;

    // FS is the 386's spare segment register: the compiled code uses
    // none but DS, ES and SS, all the program's own.
    asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0"
                 : "=q"(byte)
                 : "r"(segment), "r"(std::uint32_t{offset}));
    return byte;
}

} // namespace

bool environment_value(const char *name, char *value, std::size_t size)
{
    std::uint16_t segment = environment_segment;
    std::uint16_t at = 0;

    if (segment == 0)
        return false;
    while (at < block_max && far_byte(segment, at) != 0) {
        std::size_t matched = 0;
        while (name[matched] != '\0' &&
               far_byte(segment, static_cast<std::uint16_t>(at + matched)) ==
                   static_cast<unsigned char>(name[matched]))
            matched++;
        at = static_cast<std::uint16_t>(at + matched);
        bool found = name[matched] == '\0' && far_byte(segment, at) == '=';
        std::size_t length = 0;
        if (found)
            at++;
        for (unsigned char byte; at < block_max && (byte = far_byte(segment, at)) != 0; at++) {
            if (found && length + 1 < size)
                value[length] = static_cast<char>(byte);
            length++;
        }
        if (found) {
            value[length < size ? length : 0] = '\0';
            return length < size;
        }
        at++;
    }
    return false;
}
