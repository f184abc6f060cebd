/*
 * Turns message texts, paths and conf numbers into calls of output_text. Lines and messages go
 * through print_pieces, which measures each NUL-terminated piece; progress numbers bypass it,
 * their length being known already.
 */
#include "core/messages.hpp"

#include <cstring>

#include "core/conf_number.hpp"

const char usage_line[] = "VANTORIS cnames.@@@ cnames.add conflist templateconf startconf";

const char cannot_open[] = "Unable to open ";
const char cannot_read[] = "Unable to read ";
const char cannot_seek[] = "Unable to seek ";
const char cannot_write[] = "Unable to write ";
const char invalid_number[] = "Invalid conf number ";
const char invalid_record_length[] = "Invalid record length in ";
const char repeated_file[] = "Repeated file ";

static const char cannot_make[] = "Unable to make conf ";

void print_line(tool_output *out, const char *line)
{
    // The parameter's own address serves as an array of one piece.
    print_pieces_line(out, &line, 1);
}

void print_pieces(tool_output *out, const char *const *pieces, std::size_t count)
{
    for (std::size_t i = 0; i < count; i++)
        output_text(out, pieces[i], std::strlen(pieces[i]));
}

void print_pieces_line(tool_output *out, const char *const *pieces, std::size_t count)
{
    print_pieces(out, pieces, count);
    output_text(out, "\n", 1);
}

void print_message(tool_output *out, const char *message, const char *argument)
{
    const char *pieces[] = {message, argument};

    print_pieces(out, pieces, 2);
}

void print_cannot_make(tool_output *out, std::int64_t conf)
{
    // Holds any 64-bit value, so a conf counted past 2147483647 is still named correctly.
    char number[decimal_size];

    format_conf_number(conf, number);
    print_message(out, cannot_make, number);
}

void print_progress(tool_output *out, const char *number, std::size_t digits)
{
    char text[decimal_size + 1];

    // digits must not exceed decimal_size, or the space lands outside text; "-12" with digits 3
    // sends four bytes, and no NUL is needed.
    std::memcpy(text, number, digits);
    text[digits] = ' ';
    output_text(out, text, digits + 1); // one piece, so a terminal sees it whole
}

run_status fail(tool_output *out, const char *message, const char *argument)
{
    print_message(out, message, argument);
    // The constant result lets a caller report and leave in one return statement.
    return run_status::failed;
}
