#include "reference_path.hpp"

namespace {

const std::string whitespace = "\t\n\v\f\r ";

bool is_dots(const std::string &part)
{
    return part == "." || part == "..";
}

// The field's text: up to its first NUL, or all of it when it is full;
// trailing whitespace off, then leading spaces (and only spaces) off.
std::string field_text(const char *field, std::size_t width)
{
    std::string text(field, width);
    text = text.substr(0, text.find('\0'));
    std::size_t last = text.find_last_not_of(whitespace);
    text = last == std::string::npos ? "" : text.substr(0, last + 1);
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first);
}

} // namespace

std::string reference_path_prefix(const char *field, std::size_t width)
{
    // Only the first 80 characters count; the drive keeps 2 and the
    // directory 65 of its own.
    std::string path = field_text(field, width).substr(0, 80);

    std::string drive;
    if (path.size() >= 2 && path[1] == ':') {
        drive = path.substr(0, 2);
        path = path.substr(2);
    }

    std::size_t separator = path.find_last_of("\\/");
    std::string directory, last;
    if (separator == std::string::npos) {
        last = path;
    } else {
        directory = path.substr(0, separator + 1);
        last = path.substr(separator + 1);
    }

    // "." and "..", whole or in front of the last dot, name folders.
    std::size_t dot = last.rfind('.');
    if (is_dots(last))
        directory += last;
    else if (dot != std::string::npos && is_dots(last.substr(0, dot)))
        directory += last.substr(0, dot);

    return drive + directory.substr(0, 65);
}
