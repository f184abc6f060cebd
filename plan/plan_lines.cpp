#include "plan/plan_lines.hpp"

#include <cstring>

namespace {

// Conf numbers of a row have at most 7 digits: the conf data file holds
// no conf beyond 7,837,530. "overwrites", the longest word of the today
// column, and one space leave 60 columns for a name of 60 bytes.
constexpr std::size_t number_width = 7;
constexpr std::size_t today_width = 10;
constexpr std::size_t text_column = number_width + 2 + today_width + 1;
constexpr std::size_t name_width = 40;
constexpr std::size_t path_column = text_column + name_width + 2;

struct line_buffer {
    char text[screen_width + 1]; // and the line feed
    std::size_t length;
};

void put_spaces_to(line_buffer *line, std::size_t column)
{
    while (line->length < column)
        line->text[line->length++] = ' ';
}

void put_text(line_buffer *line, const char *text, std::size_t length)
{
    std::memcpy(line->text + line->length, text, length);
    line->length += length;
}

void end_line(tool_output *out, line_buffer *line)
{
    line->text[line->length++] = '\n';
    output_text(out, line->text, line->length);
    line->length = 0;
}

// How much of text fits room columns, an escape \xNN kept whole.
std::size_t fitting(const char *text, std::size_t length, std::size_t room)
{
    std::size_t taken = 0;

    while (taken < length) {
        std::size_t unit =
            text[taken] == '\\' && taken + 1 < length && text[taken + 1] == 'x' ? 4 : 1;
        if (taken + unit > room)
            break;
        taken += unit;
    }
    return taken;
}

// The text from the line's end on, going on under it at text_column.
void put_wrapped(tool_output *out, line_buffer *line, column text)
{
    do {
        std::size_t taken = fitting(text.text, text.length, screen_width - line->length);
        put_text(line, text.text, taken);
        end_line(out, line);
        text.text += taken;
        text.length -= taken;
        if (text.length > 0)
            put_spaces_to(line, text_column);
    } while (text.length > 0);
}

void start_row(line_buffer *line, column number, column today)
{
    line->length = 0;
    put_spaces_to(line, number_width - number.length);
    put_text(line, number.text, number.length);
    put_spaces_to(line, number_width + 2);
    put_text(line, today.text, today.length);
    put_spaces_to(line, text_column);
}

} // namespace

void print_plan_header(tool_output *out)
{
    line_buffer line;

    start_row(&line, text_column_of("conf"), text_column_of("today"));
    put_text(&line, "name", 4);
    put_spaces_to(&line, path_column);
    put_text(&line, "path", 4);
    end_line(out, &line);
}

void print_plan_row(tool_output *out, column number, column today, column name, column path)
{
    line_buffer line;

    start_row(&line, number, today);
    if (name.length <= name_width && path_column + path.length <= screen_width) {
        put_text(&line, name.text, name.length);
        if (path.length > 0) {
            put_spaces_to(&line, path_column);
            put_text(&line, path.text, path.length);
        }
        end_line(out, &line);
        return;
    }
    put_wrapped(out, &line, name);
    print_under(out, "path:", path);
}

void print_under(tool_output *out, const char *label, column text)
{
    line_buffer line = {{}, 0};

    put_spaces_to(&line, number_width + 2);
    put_text(&line, label, std::strlen(label));
    put_spaces_to(&line, text_column);
    put_wrapped(out, &line, text);
}
