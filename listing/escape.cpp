/*
 * Turns raw bytes into printable ASCII in one pass from the text to a separate buffer;
 * show_end_spaces is a further step that rewrites the result in place.
 */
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

// The byte after a backslash decides: C:\temp stays as it is, while \x comes out as \x5Cx.
bool needs_escape(const unsigned char *text, std::size_t length, std::size_t at)
{
    unsigned char byte = text[at];

    if (byte == '\\')
        return backslash_x_at(text, length, at);
    return byte < 0x20 || byte > 0x7E;
}

} // namespace

std::size_t show_end_spaces(char *text, std::size_t length)
{
    std::size_t kept = length;

    while (kept > 0 && text[kept - 1] == ' ')
        kept--;
    // These spaces are not read again, so the escapes may overwrite them: an a and two spaces keep
    // 1 byte and give 1 + 4 * 2 = 9.
    for (std::size_t at = kept; at < length; at++)
        put_escape(' ', text + kept + escape_length * (at - kept));
    return kept + escape_length * (length - kept);
}

std::size_t escape_text(const unsigned char *text, std::size_t length, char *out)
{
    std::size_t written = 0;

    for (std::size_t at = 0; at < length; at++) {
        if (needs_escape(text, length, at)) {
            put_escape(text[at], out + written);
            written += escape_length;
        } else {
            out[written++] = static_cast<char>(text[at]);
        }
    }
    return written;
}
