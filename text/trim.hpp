// Whitespace trimming on NUL-terminated byte strings, in place.
#ifndef VANTORIS_TEXT_TRIM_HPP
#define VANTORIS_TEXT_TRIM_HPP

// Whitespace is exactly 0x09 to 0x0D and 0x20, whatever the locale:
// the files come from a DOS system and no byte from 0x80 up is a space.
// Inline, since the list reader asks it of every byte of the list.
inline bool is_space_byte(unsigned char byte)
{
    return byte == 0x20 || (byte >= 0x09 && byte <= 0x0D);
}

// Each returns its argument. The bytes behind the new terminator are
// left as they were; nobody reads them.
char *rtrim(char *text);
char *ltrim(char *text);
char *trim(char *text);

#endif
