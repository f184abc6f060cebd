// The command tail of the program segment prefix: a length byte, then
// up to 126 bytes of text, ended by a CR.
#ifndef VANTORIS_DOS_COMMAND_TAIL_HPP
#define VANTORIS_DOS_COMMAND_TAIL_HPP

#include <cstddef>

constexpr std::size_t tail_text_max = 126;
// Every other byte a separator: at most 63 arguments.
constexpr std::size_t tail_arguments_max = (tail_text_max + 1) / 2;

// Copies the tail's text into text, NUL-terminated, and splits it at
// spaces and tabs, as DOS C runtimes do; argv[0] is program_name and
// argv[count] a null pointer. Gives the count, program name included.
int split_command_tail(const unsigned char *tail, const char *program_name,
                       char text[tail_text_max + 1], char *argv[tail_arguments_max + 2]);

#endif
