#include "listing/conf_text.hpp"

#include <cstring>

namespace {

// The bytes before the field's first NUL; all of them when it has none.
std::size_t field_length(const unsigned char *field, std::size_t width)
{
    std::size_t length = 0;

    while (length < width && field[length] != 0)
        length++;
    return length;
}

} // namespace

std::size_t shown_name(const unsigned char *record, const unsigned char *extension, char *out)
{
    unsigned char name[name_text_max];
    const unsigned char *head = record + name_field_offset;
    const unsigned char *tail = extension + name_tail_offset;
    // Byte 13 of the name field and byte 47 of the tail are terminators.
    std::size_t head_length = field_length(head, name_field_width - 1);
    std::size_t tail_length = field_length(tail, name_tail_width - 1);

    // Joined before escaping, so that a backslash ending the name field
    // is escaped when the tail begins with an x.
    std::memcpy(name, head, head_length);
    std::memcpy(name + head_length, tail, tail_length);
    return escape_text(name, head_length + tail_length, out);
}

std::size_t shown_path(const unsigned char *record, char *out)
{
    const unsigned char *path = record + path_field_offset;

    return escape_text(path, field_length(path, path_field_width), out);
}
