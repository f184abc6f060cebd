/*
 * Lays out the dry run's header and conf rows on shared column positions, so headings, values and
 * the lines under a row stand in line; a row whose name or path is too wide is split over several
 * lines.
 */
#include "plan/plan_lines.hpp"

#include "listing/screen_lines.hpp"

namespace {

// The viewer's columns, with the today column after the number: its
// width and one space leave 59 columns for the name.
constexpr std::size_t label_column = number_column_width + column_gap;
constexpr std::size_t text_column = label_column + today_width + 1;
constexpr std::size_t path_column = text_column + name_column_width + column_gap;

void start_row(text_line *line, column number, column today)
{
    // Right-aligns the number. It must be no longer than its column, as the subtraction is
    // unsigned.
    put_spaces_to(line, number_column_width - number.length);
    put_text(line, number);
    put_spaces_to(line, label_column);
    put_text(line, today);
    put_spaces_to(line, text_column);
}

} // namespace

void print_plan_header(tool_output *out)
{
    char buffer[screen_width + 1];
    text_line line = {buffer, 0, screen_width};

    start_row(&line, text_column_of("conf"), text_column_of("today"));
    put_text(&line, text_column_of("name"));
    put_spaces_to(&line, path_column);
    put_text(&line, text_column_of("path"));
    end_line(out, &line);
}

void print_plan_row(tool_output *out, column number, column today, column name, column path)
{
    char buffer[screen_width + 1];
    text_line line = {buffer, 0, screen_width};

    start_row(&line, number, today);
    if (name.length <= name_column_width && path_column + path.length <= screen_width) {
        put_text(&line, name);
        // With no path, column 0 is already passed, so no spaces are put and the line does not end
        // in any.
        put_spaces_to(&line, path.length > 0 ? path_column : 0);
        put_text(&line, path);
        end_line(out, &line);
        return;
    }
    // put_wrapped ends its last line itself, so there is no end_line here and the path starts on a
    // fresh one.
    put_wrapped(out, &line, name, text_column);
    print_plan_under(out, "path:", path);
}

void print_plan_under(tool_output *out, const char *label, column text)
{
    // The label stands under the today column and the text under the name.
    print_under(out, label_column, label, text_column, text);
}
