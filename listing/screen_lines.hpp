// Lines for an 80-column screen, DOS's among them, kept within 79
// columns: a line of all 80 makes DOS's console wrap and then move on a
// line again, leaving a blank line under it. Text is laid out in a line
// buffer of that width, and text too long for one line is wrapped onto
// lines under it: at a space near the line's end where there is one,
// never inside a run of digits or an escape \xNN, and no line ends in a
// space. The listing's rows, wider, are laid out by the same calls.
#ifndef VANTORIS_LISTING_SCREEN_LINES_HPP
#define VANTORIS_LISTING_SCREEN_LINES_HPP

#include <cstddef>

#include "host/output.hpp"
#include "listing/listing.hpp"

constexpr std::size_t screen_width = 79;

// A line laid out in a buffer of its caller's: its bytes so far, and
// the most it takes, the buffer holding one byte more for the line feed.
struct text_line {
    char *text;
    std::size_t length;
    std::size_t end;
};

// Spaces up to column (from 0); none when the line is there already.
void put_spaces_to(text_line *line, std::size_t column);

// As much of text as fits the rest of the line.
void put_text(text_line *line, column text);

// Hands the line on with its line feed, and empties it.
void end_line(tool_output *out, text_line *line);

// How many bytes of escaped text fit room columns, an escape kept whole.
std::size_t escaped_fit(column text, std::size_t room);

// Where text that does not fit room columns breaks: the bytes that go
// on this line, and the bytes (the spaces at the break) that go on no
// line. All of it when it fits.
struct text_break {
    std::size_t kept;
    std::size_t skipped;
};
text_break wrap_break(column text, std::size_t room);

// The text from the line's end on, its rest going on under it from
// column wrap_column; ends the last line.
void put_wrapped(tool_output *out, text_line *line, column text, std::size_t wrap_column);

// A line under a row: the label from label_column, the text, wrapped,
// from text_column.
void print_under(tool_output *out, std::size_t label_column, const char *label,
                 std::size_t text_column, column text);

#endif
