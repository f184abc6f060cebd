#include "listing/screen_lines.hpp"

#include <cstring>

#include "listing/escape.hpp"

void put_spaces_to(text_line *line, std::size_t column)
{
    while (line->length < column && line->length < line->end)
        line->text[line->length++] = ' ';
}

void put_text(text_line *line, column text)
{
    std::size_t room = line->end - line->length;
    std::size_t count = text.length < room ? text.length : room;

    std::memcpy(line->text + line->length, text.text, count);
    line->length += count;
}

void end_line(tool_output *out, text_line *line)
{
    line->text[line->length++] = '\n';
    output_text(out, line->text, line->length);
    line->length = 0;
}

namespace {

// How far back from the line's end a space is looked for: a break any
// earlier would leave too much of the line empty.
constexpr std::size_t space_reach = 16;

// How many bytes of escaped text, from at on, show one byte.
std::size_t unit_at(column text, std::size_t at)
{
    return backslash_x_at(text.text, text.length, at) ? escape_length : 1;
}

// Whether the byte before at is one of an escape's.
bool after_escape_byte(column text, std::size_t at)
{
    for (std::size_t back = 1; back <= escape_length && back <= at; back++)
        if (unit_at(text, at - back) == escape_length)
            return true;
    return false;
}

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::size_t escaped_fit(column text, std::size_t room)
{
    std::size_t taken = 0;

    while (taken < text.length) {
        std::size_t unit = unit_at(text, taken);
        if (taken + unit > room)
            break;
        taken += unit;
    }
    return taken;
}

text_break wrap_break(column text, std::size_t room)
{
    std::size_t fit = escaped_fit(text, room);
    std::size_t end = fit;

    if (fit == text.length)
        return {fit, 0};
    // A space at or before the edge, close to it: the line ends before
    // the run of spaces there, and the next starts after it.
    while (end > 0 && fit - end < space_reach && text.text[end] != ' ')
        end--;
    if (text.text[end] == ' ') {
        std::size_t kept = end;
        std::size_t next = end;
        while (kept > 0 && text.text[kept - 1] == ' ')
            kept--;
        while (next < text.length && text.text[next] == ' ')
            next++;
        if (kept > 0)
            return {kept, next - kept};
    }
    // No space: the break goes before a run of digits that the edge
    // would cut, unless the run fills the line. An escape is never
    // part of a run, and a run starts at a unit's edge.
    end = fit;
    while (end > 0 && digit(text.text[end]) && digit(text.text[end - 1]) &&
           !after_escape_byte(text, end))
        end--;
    return {end > 0 && digit(text.text[fit]) ? end : fit, 0};
}

void put_wrapped(tool_output *out, text_line *line, column text, std::size_t wrap_column)
{
    do {
        text_break at = wrap_break(text, line->end - line->length);
        put_text(line, {text.text, at.kept});
        end_line(out, line);
        text.text += at.kept + at.skipped;
        text.length -= at.kept + at.skipped;
        if (text.length > 0)
            put_spaces_to(line, wrap_column);
    } while (text.length > 0);
}

void print_under(tool_output *out, std::size_t label_column, const char *label,
                 std::size_t text_column, column text)
{
    char buffer[screen_width + 1];
    text_line line = {buffer, 0, screen_width};

    put_spaces_to(&line, label_column);
    put_text(&line, {label, std::strlen(label)});
    put_spaces_to(&line, text_column);
    put_wrapped(out, &line, text, text_column);
}
