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
    output_text(out, line, std::strlen(line));
    output_text(out, "\n", 1);
}

void print_message(tool_output *out, const char *message, const char *argument)
{
    output_text(out, message, std::strlen(message));
    output_text(out, argument, std::strlen(argument));
}

void print_cannot_make(tool_output *out, std::int64_t conf)
{
    char number[decimal_size];

    format_conf_number(conf, number);
    print_message(out, cannot_make, number);
}

void print_progress(tool_output *out, const char *number, std::size_t digits)
{
    char text[decimal_size + 1];

    std::memcpy(text, number, digits);
    text[digits] = ' ';
    output_text(out, text, digits + 1); // one piece, so a terminal sees it whole
}

run_status fail(tool_output *out, const char *message, const char *argument)
{
    print_message(out, message, argument);
    return run_status::failed;
}
