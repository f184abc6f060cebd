#include "dos/command_tail.hpp"

#include <cstring>

namespace {

bool is_separator(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\0';
}

// The arguments in CMDLINE: what follows the program's name.
const char *after_program(const char *line)
{
    while (*line == ' ' || *line == '\t')
        line++;
    while (*line != '\0' && *line != ' ' && *line != '\t')
        line++;
    return line;
}

bool begins_with(const char *text, const unsigned char *start, std::size_t count)
{
    for (std::size_t i = 0; i < count; i++)
        if (static_cast<unsigned char>(text[i]) != start[i])
            return false;
    return true;
}

} // namespace

bool command_line_text(const unsigned char *tail, const char *whole_line,
                       char text[command_line_max + 1], std::size_t *size)
{
    // The length byte is trusted only as far as the tail can reach, and
    // the text ends at its CR even when the length says more.
    std::size_t length = tail[0] > tail_text_max ? tail_text_max : tail[0];
    std::size_t count = 0;
    while (count < length && tail[1 + count] != '\r')
        count++;
    if (count < tail_text_max) {
        std::memcpy(text, tail + 1, count);
        text[count] = '\0';
        *size = count;
        return true;
    }
    // A CMDLINE left by another program, or one holding more than the
    // tail would (a redirection), is not this line's: it must begin
    // with the tail as DOS passed it.
    if (whole_line == nullptr)
        return false;
    const char *arguments = after_program(whole_line);
    std::size_t whole = std::strlen(arguments);
    if (whole > command_line_max || whole < count || !begins_with(arguments, tail + 1, count))
        return false;
    std::memcpy(text, arguments, whole + 1);
    *size = whole;
    return true;
}

int split_arguments(char *text, std::size_t size, const char *program_name,
                    char *argv[arguments_max + 2])
{
    int count = 0;
    argv[count++] = const_cast<char *>(program_name);
    for (std::size_t i = 0; i < size; i++) {
        if (is_separator(text[i])) {
            text[i] = '\0';
            continue;
        }
        if ((i == 0 || text[i - 1] == '\0') && count <= static_cast<int>(arguments_max))
            argv[count++] = text + i;
    }
    argv[count] = nullptr;
    return count;
}
