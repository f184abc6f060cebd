#include "listing/escape.hpp"

namespace {

void put_escape(unsigned char byte, char *out)
{
    const char hex[] = "0123456789ABCDEF";

    out[0] = '\\';
    out[1] = 'x';
    out[2] = hex[byte >> 4];
    out[3] = hex[byte & 0x0F];
}

// A backslash shows as itself, since DOS paths are full of them, but
// before an x it would read as the start of an escape: there it is
// escaped too, and every \x in the listing is one byte.
bool needs_escape(const unsigned char *text, std::size_t length, std::size_t at)
{
    unsigned char byte = text[at];

    if (byte == '\\')
        return at + 1 < length && text[at + 1] == 'x';
    return byte < 0x20 || byte > 0x7E;
}

} // namespace

std::size_t show_end_spaces(char *text, std::size_t length)
{
    std::size_t kept = length;

    while (kept > 0 && text[kept - 1] == ' ')
        kept--;
    for (std::size_t at = kept; at < length; at++)
        put_escape(' ', text + kept + 4 * (at - kept));
    return kept + 4 * (length - kept);
}

std::size_t escape_text(const unsigned char *text, std::size_t length, char *out)
{
    std::size_t written = 0;

    for (std::size_t at = 0; at < length; at++) {
        if (needs_escape(text, length, at)) {
            put_escape(text[at], out + written);
            written += 4;
        } else {
            out[written++] = static_cast<char>(text[at]);
        }
    }
    return written;
}
