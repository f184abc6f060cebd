/*
 * Words the viewer's help, usage and error messages, and leaves the printing to the shared core
 * routines. The help answer and the usage text draw on one program_about, so they cannot disagree.
 * Messages are built as arrays of text pieces, joined only as they are printed.
 */
#include "show/show_messages.hpp"

#include <iterator>

#include "core/conf_number.hpp"
#include "core/messages.hpp"
#include "core/program_help.hpp"

namespace {

const char *const program_name_text = "vantoris-show: ";
const char show_arguments[] = "[--script | --md] cnames.@@@ cnames.add [first [last]]";

const char *const about_lines[] = {
    "Lists the confs of a conf data file and its extension file, from first to",
    "last when given, and writes nothing. Exit status 0 when every conf the files",
    "should hold was shown, 1 when a file is missing, unreadable or cut short, 2",
    "for a wrong command line. With --script (/S), a line per conf and nothing",
    "else: number, name and path, a tab apart, as the manual says; with --md (/M),",
    "a batch file of MD lines that make the confs' folders."};

const program_about about = {"vantoris-show", show_arguments, about_lines, std::size(about_lines)};

} // namespace

bool answer_show_help(int count, const char *const *args, tool_output *out)
{
    return answer_help(count, args, out, about);
}

void show_message(tool_output *out, tool_output *err, const char *const *pieces, std::size_t count)
{
    output_flush(out);
    print_pieces(err, &program_name_text, 1);
    print_pieces_line(err, pieces, count);
}

void show_usage(tool_output *err, argument_status status, const show_request &request,
                const char *bad)
{
    // The pieces point into these buffers, which must therefore last until show_message returns.
    char first[decimal_size];
    char last[decimal_size];

    // A wrong count matches neither case and gets the usage alone.
    if (status == argument_status::not_a_number) {
        // Here last holds the upper limit, 2147483647, not the request's last conf.
        format_conf_number(shown_conf_max, last);
        const char *pieces[] = {bad, " is not a conf number (0 to ", last, ")"};
        // No listing has begun, so err also stands in for out.
        show_message(err, err, pieces, std::size(pieces));
    }
    // For "9 4" the message reads "first conf 9 comes after last conf 4".
    if (status == argument_status::reversed) {
        format_conf_number(request.first, first);
        format_conf_number(request.last, last);
        const char *pieces[] = {"first conf ", first, " comes after last conf ", last};
        show_message(err, err, pieces, std::size(pieces));
    }
    print_usage(err, about);
}
