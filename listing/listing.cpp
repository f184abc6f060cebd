/*
 * Formats a conf's number, name and path as a screen row, a tab-separated line or an MD command,
 * and the files' counts as a summary. Rows are gathered in a text_line over a stack buffer, whose
 * end is set one byte short so that end_line has room for the line feed. The screen and script
 * forms take escaped text from shown_name and shown_path, while the MD form reads the path field
 * itself and refuses bytes it may not write as they are. Nothing is kept between calls, so the
 * caller settles the form and the order of lines.
 */
#include "listing/listing.hpp"

#include <cstring>
#include <iterator>

#include "conffiles/conf_data_file.hpp"
#include "core/conf_number.hpp"
#include "listing/conf_text.hpp"
#include "listing/screen_lines.hpp"
#include "text/same_text.hpp"

namespace {

// The path's 0 is never used, since print_row pads a column only when another follows it.
constexpr std::size_t listing_widths[] = {number_column_width, name_column_width, 0};
const char cut_mark[] = "...";
constexpr std::size_t cut_mark_length = sizeof cut_mark - 1;
static_assert(decimal_size + column_gap + shown_name_max + column_gap + shown_path_max + 1 <=
                  row_size_max,
              "a listing line must fit a row");

void print_columns(tool_output *out, const column &number, const column &name, const column &path)
{
    const column columns[] = {number, name, path};

    print_row(out, columns, listing_widths, std::size(columns));
}

// Writes straight into the line, without put_text's cut at its end, so the line must still have
// room for the digits.
void put_number(text_line *line, std::int64_t number)
{
    line->length += format_conf_number(number, line->text + line->length);
}

void put_words(text_line *line, const char *words)
{
    put_text(line, {words, std::strlen(words)});
}

} // namespace

void print_row(tool_output *out, const column *columns, const std::size_t *widths,
               std::size_t count)
{
    char buffer[row_size_max];
    text_line line = {buffer, 0, row_size_max - 1}; // cut where no column reaches
    std::size_t last = 0; // the last column with text; the first always counts

    // Empty columns at the end add neither gap nor padding; an empty one before a column with text
    // still holds its place.
    for (std::size_t i = 1; i < count; i++)
        if (columns[i].length > 0)
            last = i;
    if (columns[0].length < widths[0])
        put_spaces_to(&line, widths[0] - columns[0].length);
    put_text(&line, columns[0]);
    for (std::size_t i = 1; i <= last; i++) {
        std::size_t pad = 0;
        // The first column got its padding in front, so only later ones are padded behind: a name
        // of 12 in a width of 40 gets 28 spaces, then the gap of 2. A name over its width gets the
        // gap alone.
        if (columns[i - 1].length < widths[i - 1] && i > 1)
            pad = widths[i - 1] - columns[i - 1].length;
        put_spaces_to(&line, line.length + pad + column_gap);
        put_text(&line, columns[i]);
    }
    end_line(out, &line);
}

// The heading path starts after 7 + 2 + 40 + 2 = 51 columns, and stays there even when a long name
// or path shifts the path in a conf's row.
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
    std::size_t widths[] = {number_column_width, name_column_width, 0};

    column number_column = {number, format_conf_number(conf, number)};
    // Spaces that end the name become escapes before anything is measured, so the layout below
    // counts them at their shown length.
    column name_column = {name, show_end_spaces(name, shown_name(record, extension, name))};
    column path_column = {path, show_end_spaces(path, shown_path(record, path))};
    // With a path of 40, fixed is 7 + 2 + 2 + 40 = 51, and 79 columns leave a room of 28; the name
    // column shrinks to that, so the path still ends at the edge. A path too long to leave any
    // room gives 0, since the unsigned subtraction would wrap.
    std::size_t fixed = number_column_width + column_gap + column_gap + path_column.length;
    std::size_t room = fixed < screen_width ? screen_width - fixed : 0;
    if (room < widths[1])
        widths[1] = room;
    // Compared with room, not with the column's width: beside a path of 20 the room is 48, so a
    // name of 45 stays whole and pushes its path 5 columns along.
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
    constexpr column label = text_column_of("name:");
    constexpr std::size_t label_column = number_column_width + column_gap;
    // The name one space after its label.
    print_under(out, label_column, label.text, label_column + label.length + 1, name_column);
}

// An empty field still has its tabs around it, so each field keeps its place in the line.
void print_script_row(tool_output *out, const column *fields, std::size_t count)
{
    char buffer[row_size_max];
    text_line line = {buffer, 0, row_size_max - 1};

    for (std::size_t i = 0; i < count; i++) {
        if (i > 0)
            put_text(&line, text_column_of("\t"));
        put_text(&line, fields[i]);
    }
    end_line(out, &line);
}

// Unlike on the screen, spaces that end a name or path stay plain spaces, and a long name is
// neither cut nor repeated.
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
    // The loop ends before others' own NUL is compared, so a NUL byte is never plain.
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

    // One index walks both arrays, so they must stay equally long when a spelling is added.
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
    constexpr column command = text_column_of("MD ");
    char line[command.length + path_field_width + 3]; // and two quotes, a line feed

    // The whole path is checked before the line is built, so a refused path leaves no part of a
    // command in the output. The width bounds the scan for a path that fills its field without a
    // NUL.
    while (length < path_field_width && path[length] != 0) {
        if (!plain_in_md(path[length]))
            return false;
        space = space || path[length] == ' ';
        length++;
    }
    // An empty path counts as done, so false means only that a byte was refused.
    if (length == 0)
        return true;
    std::memcpy(line, command.text, command.length);
    std::size_t at = command.length;
    // A path C:\MY CONF gives MD "C:\MY CONF", while C:\CONF goes without quotes.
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
    char buffer[row_size_max];
    text_line line = {buffer, 0, row_size_max - 1};

    put_words(&line, "record length ");
    put_number(&line, record_length);
    put_words(&line, ", ");
    put_number(&line, data_confs);
    put_words(&line, data_confs == 1 ? " conf" : " confs");
    put_words(&line, " in the conf data file,");
    // Marks the place just after the comma, where the line is split if it proves too wide.
    std::size_t comma = line.length;
    put_words(&line, " ");
    put_number(&line, ext_confs);
    put_words(&line, " in the extension file\n");
    // The line feed takes no column, hence the 1. The words alone take 68 columns with "confs",
    // which leaves 11 digits for the three numbers on a 79-column line.
    if (line.length - 1 <= screen_width) {
        output_text(out, buffer, line.length);
        return;
    }
    // Files of millions of confs: the extension file's count goes on a
    // line of its own.
    constexpr column next_line = text_column_of("\n ");
    // The second piece begins with the space that followed the comma, so with the one in next_line
    // the new line is indented by two.
    output_text(out, buffer, comma);
    output_text(out, next_line.text, next_line.length);
    output_text(out, buffer + comma, line.length - comma);
}
