#include "tests/freedos/dos_say.hpp"

#include <cstring>

#include "dos/dos_call.hpp"

void say(const char *text)
{
    dos_write(1, text, static_cast<std::uint16_t>(std::strlen(text)));
}

void say_hex(std::uint16_t value, int digits)
{
    char text[5] = {};
    for (int i = digits - 1; i >= 0; i--, value >>= 4)
        text[i] = "0123456789ABCDEF"[value & 0xF];
    say(text);
}
