// Whitespace trimming on NUL-terminated byte strings, in place.
#ifndef VANTORIS_TEXT_TRIM_HPP
#define VANTORIS_TEXT_TRIM_HPP

#include <cstddef>

// Whitespace is exactly 0x09 to 0x0D and 0x20, whatever the locale:
// the files come from a DOS system and no byte from 0x80 up is a space.
// Inline, since the list reader asks it of every byte of the list.
inline bool is_space_byte(unsigned char byte)
{
    return byte == 0x20 || (byte >= 0x09 && byte <= 0x0D);
}

// How many of the size bytes at text are leading whitespace: what ltrim
// removes, the list reader passes over in front of a name and the number
// rule in front of a number. Inline, since the list reader asks it of
// every line.
inline std::size_t leading_space_length(const unsigned char *text, std::size_t size)
{
    std::size_t length = 0;

    while (length < size && is_space_byte(text[length]))
        length++;
    return length;
}

// Each returns its argument. The bytes behind the new terminator are
// left as they were; nobody reads them.
char *rtrim(char *text);
char *ltrim(char *text);
char *trim(char *text);

#endif
