// Whitespace on raw bytes: what it is, how much of it leads a text,
// and trimming it off the end of a NUL-terminated string in place.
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

// How many of the size bytes at text are leading whitespace: what the
// list reader passes over in front of a name, as the bytes stream by,
// and the number rule in front of a number. Inline, since the list
// reader asks it of every line.
inline std::size_t leading_space_length(const unsigned char *text, std::size_t size)
{
    std::size_t length = 0;

    while (length < size && is_space_byte(text[length]))
        length++;
    return length;
}

// Ends text before its trailing whitespace and returns it. The bytes
// behind the new terminator are left as they were; nobody reads them.
char *rtrim(char *text);

#endif
