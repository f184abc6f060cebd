/*
 * Builds lines in a screen_line, whose length is both the write position and the count of bytes
 * used. Text and spaces stop at screen_width, which leaves the buffer's last byte for the line
 * feed that end_line adds before it resets the length for the next line.
 */
#include "listing/screen_lines.hpp"

#include <cstring>

void put_spaces_to(screen_line *line, std::size_t column)
{
    while (line->length < column && line->length < screen_width)
        line->text[line->length++] = ' ';
}

void put_text(screen_line *line, column text)
{
    std::size_t room = screen_width - line->length;
    std::size_t count = text.length < room ? text.length : room;

    std::memcpy(line->text + line->length, text.text, count);
    line->length += count;
}

void end_line(tool_output *out, screen_line *line)
{
    line->text[line->length++] = '\n';
    output_text(out, line->text, line->length);
    line->length = 0;
}

std::size_t escaped_fit(column text, std::size_t room)
{
    std::size_t taken = 0;

    // The listing escapes a backslash before an x, so every \x starts
    // an escape of four bytes.
    while (taken < text.length) {
        bool escape =
            text.text[taken] == '\\' && taken + 1 < text.length && text.text[taken + 1] == 'x';
        std::size_t unit = escape ? 4 : 1;
        // An escape that would cross the edge is left whole for the next line: with room 5,
        // "ab\x1F" gives 2, since 2 + 4 is over 5.
        if (taken + unit > room)
            break;
        taken += unit;
    }
    return taken;
}

void put_wrapped(tool_output *out, screen_line *line, column text, std::size_t wrap_column)
{
    // Runs at least once, so empty text still ends the line. wrap_column must be at most 76: an
    // escape needs four columns, and with fewer the text would never get shorter. Wrapping at
    // column 15 leaves 65 columns a line.
    do {
        std::size_t taken = escaped_fit(text, screen_width - line->length);
        put_text(line, {text.text, taken});
        end_line(out, line);
        text.text += taken;
        text.length -= taken;
        if (text.length > 0)
            put_spaces_to(line, wrap_column);
    } while (text.length > 0);
}

void print_under(tool_output *out, std::size_t label_column, const char *label,
                 std::size_t text_column, column text)
{
    screen_line line = {{}, 0};

    put_spaces_to(&line, label_column);
    put_text(&line, {label, std::strlen(label)});
    put_spaces_to(&line, text_column);
    put_wrapped(out, &line, text, text_column);
}
