// The program's arguments on DOS: the command tail of the program
// segment prefix (a length byte, then up to 126 bytes of text, ended by
// a CR), or the whole line that some shells also pass in the
// environment variable CMDLINE, since a longer line is cut to fit the
// tail without a word.
#ifndef VANTORIS_DOS_COMMAND_TAIL_HPP
#define VANTORIS_DOS_COMMAND_TAIL_HPP

#include <cstddef>

constexpr std::size_t tail_text_max = 126;
// The longest CMDLINE taken; a longer one is refused as a cut tail is.
constexpr std::size_t command_line_max = 511;
// Enough for any of the DOS programs; any beyond are dropped.
constexpr std::size_t arguments_max = 64;

// Copies the arguments' text into text, NUL-terminated, and sets size.
// A tail that fills all 126 bytes may have been cut: its text is then
// taken from whole_line, CMDLINE's value (the program as typed, then
// the arguments), when that is given and its text after the program
// begins with the whole tail. False when the arguments may be cut.
bool command_line_text(const unsigned char *tail, const char *whole_line,
                       char text[command_line_max + 1], std::size_t *size);

// Splits the text in place at spaces, tabs and NULs, as DOS C runtimes
// do; argv[0] is program_name and argv[count] a null pointer. Gives the
// count, program name included, at most arguments_max + 1.
int split_arguments(char *text, std::size_t size, const char *program_name,
                    char *argv[arguments_max + 2]);

#endif
