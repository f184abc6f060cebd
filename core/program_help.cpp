#include "core/program_help.hpp"

#include <iterator>

#include "core/messages.hpp"
#include "host/called_name.hpp"
#include "text/same_text.hpp"

void print_usage(tool_output *out, const program_about &about)
{
    const char *pieces[] = {"usage: ", called_name(about.name), " ", about.arguments};
    print_pieces_line(out, pieces, std::size(pieces));
}

bool answer_help(int count, const char *const *args, tool_output *out, const program_about &about)
{
    if (count != 1)
        return false;
    if (same_text(args[0], "--version")) {
        const char *pieces[] = {about.name, " (", banner_line, ")"};
        print_pieces_line(out, pieces, std::size(pieces));
        return true;
    }
    if (!same_text(args[0], "--help") && !same_text(args[0], "/?"))
        return false;
    print_usage(out, about);
    for (std::size_t i = 0; i < about.line_count; i++)
        print_line(out, about.lines[i]);
    return true;
}
