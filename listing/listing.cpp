#include "listing/listing.hpp"

#include <cstring>
#include <iterator>

#include "conffiles/conf_data_file.hpp"
#include "core/conf_number.hpp"
#include "listing/conf_text.hpp"
#include "listing/screen_lines.hpp"
#include "text/same_text.hpp"

namespace {

// Conf 7,837,530, the last that a conf data file can hold, has 7 digits.
// Most names fit the name column; a longer one pushes its path along.
constexpr std::size_t number_width = 7;
constexpr std::size_t name_width = 40;
constexpr std::size_t gap = 2;
constexpr std::size_t listing_widths[] = {number_width, name_width, 0};
const char cut_mark[] = "...";
constexpr std::size_t cut_mark_length = sizeof cut_mark - 1;
static_assert(decimal_size + gap + shown_name_max + gap + shown_path_max + 1 <= row_size_max,
              "a listing line must fit a row");

void put_spaces(char *line, std::size_t *length, std::size_t count)
{
    for (; count > 0 && *length < row_size_max - 1; count--)
        line[(*length)++] = ' ';
}

// Cut at the row's end, which the callers' columns never reach.
void put_text(char *line, std::size_t *length, const column &text)
{
    std::size_t room = row_size_max - 1 - *length; // the line feed's byte stays free
    std::size_t count = text.length < room ? text.length : room;

    std::memcpy(line + *length, text.text, count);
    *length += count;
}

void print_columns(tool_output *out, const column &number, const column &name, const column &path)
{
    const column columns[] = {number, name, path};

    print_row(out, columns, listing_widths, std::size(columns));
}

void put_number(char *line, std::size_t *length, std::int64_t number)
{
    *length += format_conf_number(number, line + *length);
}

void put_words(char *line, std::size_t *length, const char *words)
{
    put_text(line, length, {words, std::strlen(words)});
}

} // namespace

void print_row(tool_output *out, const column *columns, const std::size_t *widths,
               std::size_t count)
{
    char line[row_size_max];
    std::size_t length = 0;
    std::size_t last = 0; // the last column with text; the first always counts

    for (std::size_t i = 1; i < count; i++)
        if (columns[i].length > 0)
            last = i;
    if (columns[0].length < widths[0])
        put_spaces(line, &length, widths[0] - columns[0].length);
    put_text(line, &length, columns[0]);
    for (std::size_t i = 1; i <= last; i++) {
        if (columns[i - 1].length < widths[i - 1] && i > 1)
            put_spaces(line, &length, widths[i - 1] - columns[i - 1].length);
        put_spaces(line, &length, gap);
        put_text(line, &length, columns[i]);
    }
    line[length++] = '\n';
    output_text(out, line, length);
}

void print_header(tool_output *out)
{
    print_columns(out, text_column_of("conf"), text_column_of("name"), text_column_of("path"));
}

// The path is the row's last field and stays whole on it; a name too
// long for the rest of a 79-column row is cut there, marked, and shown
// whole on the line under it. Scripts read the form for scripts.
void print_conf(tool_output *out, std::int64_t conf, const unsigned char *record,
                const unsigned char *extension)
{
    char number[decimal_size];
    char name[shown_name_max + sizeof cut_mark];
    char path[shown_path_max];
    std::size_t widths[] = {number_width, name_width, 0};

    column number_column = {number, format_conf_number(conf, number)};
    column name_column = {name, show_end_spaces(name, shown_name(record, extension, name))};
    column path_column = {path, show_end_spaces(path, shown_path(record, path))};
    std::size_t fixed = number_width + gap + gap + path_column.length;
    std::size_t room = fixed < screen_width ? screen_width - fixed : 0;
    if (room < widths[1])
        widths[1] = room;
    if (name_column.length <= room) {
        const column columns[] = {number_column, name_column, path_column};
        print_row(out, columns, widths, std::size(columns));
        return;
    }
    // Cut where a wrap would break, so that no word or number is cut.
    std::size_t cut =
        wrap_break(name_column, room > cut_mark_length ? room - cut_mark_length : 0).kept;
    char shown[shown_name_max + sizeof cut_mark];
    std::memcpy(shown, name, cut);
    std::memcpy(shown + cut, cut_mark, cut_mark_length);
    const column columns[] = {number_column, {shown, cut + cut_mark_length}, path_column};
    print_row(out, columns, widths, std::size(columns));
    print_under(out, number_width + gap, "name:", number_width + gap + 6, name_column);
}

void print_script_row(tool_output *out, const column *fields, std::size_t count)
{
    char line[row_size_max];
    std::size_t length = 0;

    for (std::size_t i = 0; i < count; i++) {
        if (i > 0)
            put_words(line, &length, "\t");
        put_text(line, &length, fields[i]);
    }
    line[length++] = '\n';
    output_text(out, line, length);
}

void print_script_conf(tool_output *out, std::int64_t conf, const unsigned char *record,
                       const unsigned char *extension)
{
    char number[decimal_size];
    char name[shown_name_max];
    char path[shown_path_max];
    const column fields[] = {{number, format_conf_number(conf, number)},
                             {name, shown_name(record, extension, name)},
                             {path, shown_path(record, path)}};

    print_script_row(out, fields, std::size(fields));
}

namespace {

// Bytes that COMMAND.COM and cmd take as themselves in an MD line.
bool plain_in_md(unsigned char byte)
{
    const char others[] = "\\:._-~!#$'@(){} ";

    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9'))
        return true;
    for (const char *other = others; *other != '\0'; other++)
        if (byte == static_cast<unsigned char>(*other))
            return true;
    return false;
}

} // namespace

listing_form form_option(const char *arg)
{
    const char *const script[] = {"--script", "/S", "/s"};
    const char *const md[] = {"--md", "/M", "/m"};

    for (std::size_t i = 0; i < std::size(script); i++) {
        if (same_text(arg, script[i]))
            return listing_form::script;
        if (same_text(arg, md[i]))
            return listing_form::md;
    }
    return listing_form::screen;
}

bool print_md_conf(tool_output *out, const unsigned char *record)
{
    const unsigned char *path = record + path_field_offset;
    std::size_t length = 0;
    bool space = false;
    char line[path_field_width + 6];

    while (length < path_field_width && path[length] != 0) {
        if (!plain_in_md(path[length]))
            return false;
        space = space || path[length] == ' ';
        length++;
    }
    if (length == 0)
        return true;
    std::size_t at = 0;
    for (char c : {'M', 'D', ' '})
        line[at++] = c;
    if (space)
        line[at++] = '"';
    std::memcpy(line + at, path, length);
    at += length;
    if (space)
        line[at++] = '"';
    line[at++] = '\n';
    output_text(out, line, at);
    return true;
}

void print_summary(tool_output *out, std::uint16_t record_length, std::int64_t data_confs,
                   std::int64_t ext_confs)
{
    char line[row_size_max];
    std::size_t length = 0;

    put_words(line, &length, "record length ");
    put_number(line, &length, record_length);
    put_words(line, &length, ", ");
    put_number(line, &length, data_confs);
    put_words(line, &length, data_confs == 1 ? " conf" : " confs");
    put_words(line, &length, " in the conf data file,");
    std::size_t comma = length;
    put_words(line, &length, " ");
    put_number(line, &length, ext_confs);
    put_words(line, &length, " in the extension file\n");
    if (length - 1 <= screen_width) {
        output_text(out, line, length);
        return;
    }
    // Files of millions of confs: the extension file's count goes on a
    // line of its own.
    output_text(out, line, comma);
    output_text(out, "\n ", 2);
    output_text(out, line + comma, length - comma);
}
