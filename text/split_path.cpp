#include "text/split_path.hpp"

#include <cstring>

namespace {

// One part of the working text: where it starts and how long it is.
struct span {
    std::size_t start;
    std::size_t length;
};

bool is_separator(char c)
{
    return c == '\\' || c == '/';
}

bool is_dots(const char *text, std::size_t length)
{
    return (length == 1 && text[0] == '.') || (length == 2 && text[0] == '.' && text[1] == '.');
}

// Stores the part cut to its longest text, followed by a NUL.
void store(char *out, const char *work, span part, std::size_t longest)
{
    if (out == nullptr)
        return;
    std::size_t length = part.length < longest ? part.length : longest;
    std::memcpy(out, work + part.start, length);
    out[length] = '\0';
}

} // namespace

void split_path(const char *path, char *drive, char *directory, char *file_name, char *extension)
{
    char work[split_path_window]; // private copy: the path is never written
    std::size_t length = 0;

    while (*path == ' ')
        path++;
    while (length < split_path_window && path[length] != '\0') {
        work[length] = path[length];
        length++;
    }

    span drive_part = {0, 0};
    std::size_t rest = 0;
    if (length >= 2 && work[1] == ':') {
        drive_part.length = 2;
        rest = 2;
    }

    std::size_t last = rest; // start of the last component
    for (std::size_t i = rest; i < length; i++)
        if (is_separator(work[i]))
            last = i + 1;

    span dir_part = {rest, last - rest};
    span name_part = {last, length - last};
    span ext_part = {length, 0};

    if (is_dots(work + last, length - last)) {
        dir_part.length = length - rest;
        name_part.length = 0;
    } else {
        std::size_t dot = length; // the last dot of the last component, if any
        for (std::size_t i = last; i < length; i++)
            if (work[i] == '.')
                dot = i;
        if (dot < length) {
            ext_part = {dot, length - dot};
            name_part.length = dot - last;
            if (is_dots(work + last, name_part.length)) {
                dir_part.length += name_part.length; // "." or ".." before the dot
                name_part.length = 0;
            }
        }
    }

    store(drive, work, drive_part, drive_max);
    store(directory, work, dir_part, directory_max);
    store(file_name, work, name_part, file_name_max);
    store(extension, work, ext_part, extension_max);
}
