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

char *ltrim(char *text)
{
    std::size_t length = std::strlen(text);
    std::size_t skip = leading_space_length(reinterpret_cast<unsigned char *>(text), length);

    if (skip > 0)
        std::memmove(text, text + skip, length - skip + 1);
    return text;
}

char *trim(char *text)
{
    return ltrim(rtrim(text));
}
