// How the listing shows bytes: printable ASCII as itself, any other
// byte as \xNN, so that no byte of a name or path can garble a terminal
// and each can be read back from the listing.
#ifndef VANTORIS_LISTING_ESCAPE_HPP
#define VANTORIS_LISTING_ESCAPE_HPP

#include <cstddef>

// An escape: a backslash, an x and two hex digits.
constexpr std::size_t escape_length = 4;

// The most that length bytes can take once escaped.
constexpr std::size_t escaped_size_max(std::size_t length)
{
    return escape_length * length;
}

// Whether text holds a backslash and an x from at on. A backslash shows as
// itself, since DOS paths are full of them, but before an x it would
// read as the start of an escape: there it is escaped too. So in text
// to escape, this is a backslash that takes an escape, and in escaped
// text, every one starts an escape.
template <typename byte_type>
constexpr bool backslash_x_at(const byte_type *text, std::size_t length, std::size_t at)
{
    return text[at] == '\\' && at + 1 < length && text[at + 1] == 'x';
}

// Writes the escaped form of text into out (no NUL); gives its length.
std::size_t escape_text(const unsigned char *text, std::size_t length, char *out);

// The spaces that end escaped text, as the screen shows them: each as
// \x20, so that no line ends in a space where a field ends it. The
// text's room holds them, since escaping never takes more than an
// escape's bytes for 1. Gives the new length.
std::size_t show_end_spaces(char *text, std::size_t length);

#endif
