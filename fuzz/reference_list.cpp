#include "reference_list.hpp"

namespace {

const char whitespace[] = "\t\n\v\f\r ";

// The text rules: the first Ctrl-Z ends the data, every CR goes.
std::string dos_text(const unsigned char *data, std::size_t size)
{
    std::string text;
    for (std::size_t i = 0; i < size && data[i] != 0x1A; i++)
        if (data[i] != '\r')
            text += static_cast<char>(data[i]);
    return text;
}

} // namespace

std::vector<std::string> reference_conf_names(const unsigned char *data, std::size_t size)
{
    std::string text = dos_text(data, size);
    std::vector<std::string> names;
    std::size_t start = 0;

    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        line = line.substr(0, line.find('\0')); // the text ends at its first NUL
        std::size_t first = line.find_first_not_of(whitespace);
        if (first != std::string::npos) {
            std::size_t last = line.find_last_not_of(whitespace);
            std::string name = line.substr(first, last - first + 1);
            names.push_back(name.substr(0, 60)); // only the first 60 are kept
        }
        start = end + 1;
    }
    return names;
}
