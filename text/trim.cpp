/*
 * Steps back from the NUL over whitespace and puts a new NUL there.
 */
#include "text/trim.hpp"

#include <cstring>

char *rtrim(char *text)
{
    std::size_t end = std::strlen(text);

    if (end == 0)
        return text;
    while (end > 0 && is_space_byte(static_cast<unsigned char>(text[end - 1])))
        end--;
    text[end] = '\0';
    return text;
}
