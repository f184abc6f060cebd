#include "dos/command_tail.hpp"

namespace {

bool is_separator(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\0';
}

} // namespace

int split_command_tail(const unsigned char *tail, const char *program_name,
                       char text[tail_text_max + 1], char *argv[tail_arguments_max + 2])
{
    // The length byte is trusted only as far as the tail can reach, and
    // the text ends at its CR even when the length says more.
    std::size_t length = tail[0] > tail_text_max ? tail_text_max : tail[0];
    std::size_t size = 0;
    while (size < length && tail[1 + size] != '\r') {
        text[size] = static_cast<char>(tail[1 + size]);
        size++;
    }
    text[size] = '\0';

    int count = 0;
    argv[count++] = const_cast<char *>(program_name);
    for (std::size_t i = 0; i < size; i++) {
        if (is_separator(text[i])) {
            text[i] = '\0';
            continue;
        }
        if (i == 0 || text[i - 1] == '\0')
            argv[count++] = text + i;
    }
    argv[count] = nullptr;
    return count;
}
