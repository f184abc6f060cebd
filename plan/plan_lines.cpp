#include "plan/plan_lines.hpp"

#include "listing/screen_lines.hpp"

namespace {

// Conf numbers of a row have at most 7 digits: the conf data file holds
// no conf beyond 7,837,530. "overwrites", the longest word of the today
// column, and one space leave 59 columns for the name.
constexpr std::size_t number_width = 7;
constexpr std::size_t today_width = 10;
constexpr std::size_t label_column = number_width + 2;
constexpr std::size_t text_column = label_column + today_width + 1;
constexpr std::size_t name_width = 40;
constexpr std::size_t path_column = text_column + name_width + 2;

void start_row(screen_line *line, column number, column today)
{
    line->length = 0;
    put_spaces_to(line, number_width - number.length);
    put_text(line, number);
    put_spaces_to(line, label_column);
    put_text(line, today);
    put_spaces_to(line, text_column);
}

} // namespace

void print_plan_header(tool_output *out)
{
    screen_line line;

    start_row(&line, text_column_of("conf"), text_column_of("today"));
    put_text(&line, text_column_of("name"));
    put_spaces_to(&line, path_column);
    put_text(&line, text_column_of("path"));
    end_line(out, &line);
}

void print_plan_row(tool_output *out, column number, column today, column name, column path)
{
    screen_line line;

    start_row(&line, number, today);
    if (name.length <= name_width && path_column + path.length <= screen_width) {
        put_text(&line, name);
        put_spaces_to(&line, path.length > 0 ? path_column : 0);
        put_text(&line, path);
        end_line(out, &line);
        return;
    }
    put_wrapped(out, &line, name, text_column);
    print_plan_under(out, "path:", path);
}

void print_plan_under(tool_output *out, const char *label, column text)
{
    print_under(out, label_column, label, text_column, text);
}
