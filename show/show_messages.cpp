#include "show/show_messages.hpp"

#include <cstring>
#include <iterator>

#include "core/conf_number.hpp"

namespace {

const char program_name[] = "vantoris-show: ";
const char usage_line[] = "usage: vantoris-show cnames.@@@ cnames.add [first [last]]\n";

void print_piece(tool_output *out, const char *text)
{
    output_text(out, text, std::strlen(text));
}

} // namespace

void show_message(tool_output *out, tool_output *err, const char *const *pieces, std::size_t count)
{
    output_flush(out);
    print_piece(err, program_name);
    for (std::size_t i = 0; i < count; i++)
        print_piece(err, pieces[i]);
    print_piece(err, "\n");
}

void show_usage(tool_output *err, argument_status status, const show_request &request,
                const char *bad)
{
    char first[decimal_size];
    char last[decimal_size];

    if (status == argument_status::not_a_number) {
        format_conf_number(shown_conf_max, last);
        const char *pieces[] = {bad, " is not a conf number (0 to ", last, ")"};
        show_message(err, err, pieces, std::size(pieces));
    }
    if (status == argument_status::reversed) {
        format_conf_number(request.first, first);
        format_conf_number(request.last, last);
        const char *pieces[] = {"first conf ", first, " comes after last conf ", last};
        show_message(err, err, pieces, std::size(pieces));
    }
    print_piece(err, usage_line);
}
