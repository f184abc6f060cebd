// What the viewer and the dry run answer to --help (and /?, as DOS
// programs are asked) and to --version: on standard output, with exit
// status 0, as command-line programs do. The tool itself answers to
// nothing but its five arguments.
#ifndef VANTORIS_CORE_PROGRAM_HELP_HPP
#define VANTORIS_CORE_PROGRAM_HELP_HPP

#include <cstddef>

#include "host/output.hpp"

struct program_about {
    const char *name;         // "vantoris-plan"
    const char *arguments;    // the usage line after the program's name
    const char *const *lines; // what the program does, a line each
    std::size_t line_count;
};

// "usage: ", the program's name as the host calls it, its arguments.
void print_usage(tool_output *out, const program_about &about);

// True, after printing the answer, when the command line is one of them.
bool answer_help(int count, const char *const *args, tool_output *out, const program_about &about);

#endif
