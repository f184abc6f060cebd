/*
 * Fills the whole field first and copies the text over it, so padding needs no separate length.
 */
#include "text/fill_field.hpp"

#include <cstring>

char *fill_field(char *dest, const char *source, std::size_t width, char fill)
{
    std::size_t length = std::strlen(source);

    std::memset(dest, fill, width);
    if (length > width)
        length = width;
    std::memcpy(dest, source, length);
    return dest;
}
