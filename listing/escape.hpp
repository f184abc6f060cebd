// How the listing shows bytes: printable ASCII as itself, any other
// byte as \xNN, so that no byte of a name or path can garble a terminal
// and each can be read back from the listing.
#ifndef VANTORIS_LISTING_ESCAPE_HPP
#define VANTORIS_LISTING_ESCAPE_HPP

#include <cstddef>

// The most that length bytes can take once escaped.
constexpr std::size_t escaped_size_max(std::size_t length)
{
    return 4 * length;
}

// Writes the escaped form of text into out (no NUL); gives its length.
std::size_t escape_text(const unsigned char *text, std::size_t length, char *out);

// The spaces that end escaped text, as the screen shows them: each as
// \x20, so that no line ends in a space where a field ends it. The
// text's room holds them, since escaping never takes more than 4 bytes
// for 1. Gives the new length.
std::size_t show_end_spaces(char *text, std::size_t length);

#endif
