#include "show/listing.hpp"

#include <cstring>

#include "driver/conf_number.hpp"
#include "show/conf_text.hpp"

namespace {

// Conf 7,837,530, the last that a conf data file can hold, has 7 digits.
// Most names fit the name column; a longer one pushes its path along.
constexpr std::size_t number_width = 7;
constexpr std::size_t name_width = 40;
constexpr std::size_t gap = 2;
constexpr std::size_t line_size =
    decimal_size + gap + shown_name_max + gap + shown_path_max + 1; // then a line feed

struct column {
    const char *text;
    std::size_t length;
};

void put_spaces(char *line, std::size_t *length, std::size_t count)
{
    std::memset(line + *length, ' ', count);
    *length += count;
}

void put_text(char *line, std::size_t *length, const column &text)
{
    std::memcpy(line + *length, text.text, text.length);
    *length += text.length;
}

// The number right-aligned, the name and path left-aligned. No line ends
// in spaces: an empty path drops the name's padding, and an empty name
// and path the gap after the number too. Printed as one piece, so that a
// terminal sees each line whole.
void print_columns(tool_output *out, const column &number, const column &name, const column &path)
{
    char line[line_size];
    std::size_t length = 0;

    if (number.length < number_width)
        put_spaces(line, &length, number_width - number.length);
    put_text(line, &length, number);
    if (name.length + path.length > 0) {
        put_spaces(line, &length, gap);
        put_text(line, &length, name);
    }
    if (path.length > 0) {
        if (name.length < name_width)
            put_spaces(line, &length, name_width - name.length);
        put_spaces(line, &length, gap);
        put_text(line, &length, path);
    }
    line[length++] = '\n';
    output_text(out, line, length);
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

void print_header(tool_output *out)
{
    print_columns(out, {"conf", 4}, {"name", 4}, {"path", 4});
}

void print_conf(tool_output *out, std::int64_t conf, const unsigned char *record,
                const unsigned char *extension)
{
    char number[decimal_size];
    char name[shown_name_max];
    char path[shown_path_max];

    column number_column = {number, format_conf_number(conf, number)};
    column name_column = {name, shown_name(record, extension, name)};
    column path_column = {path, shown_path(record, path)};
    print_columns(out, number_column, name_column, path_column);
}

void print_summary(tool_output *out, std::uint16_t record_length, std::int64_t data_confs,
                   std::int64_t ext_confs)
{
    char line[128];
    std::size_t length = 0;

    put_words(line, &length, "record length ");
    put_number(line, &length, record_length);
    put_words(line, &length, ", ");
    put_number(line, &length, data_confs);
    put_words(line, &length, data_confs == 1 ? " conf" : " confs");
    put_words(line, &length, " in the conf data file, ");
    put_number(line, &length, ext_confs);
    put_words(line, &length, " in the extension file\n");
    output_text(out, line, length);
}
