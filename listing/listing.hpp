// The conf viewer's listing on standard output: a header line, one line
// per conf (number, name, path in aligned columns) and a summary line.
// Every line ends in a line feed, which the host's output may turn into
// its own line end; names and paths are escaped, so nothing else in a
// line can be taken for one.
#ifndef VANTORIS_LISTING_LISTING_HPP
#define VANTORIS_LISTING_LISTING_HPP

#include <cstddef>
#include <cstdint>

#include "host/output.hpp"

struct column {
    const char *text;
    std::size_t length;
};

// A column of a string literal, its length counted by the compiler.
template <std::size_t size> constexpr column text_column_of(const char (&text)[size])
{
    return {text, size - 1};
}

// The longest line a row makes, its line feed included; longer text is
// cut.
constexpr std::size_t row_size_max = 768;

// The screen's first columns, the viewer's rows and the dry run's alike,
// two spaces apart: the conf number, right-aligned to its width (conf
// 7,837,530, the last that a conf data file can hold, has 7 digits), and
// the name (most names fit; a longer one pushes its path along).
constexpr std::size_t number_column_width = 7;
constexpr std::size_t name_column_width = 40;
constexpr std::size_t column_gap = 2;

// One line of aligned columns, printed as one piece so that a terminal
// sees it whole: the first column right-aligned to its width, the others
// left-aligned and two spaces apart, each padded to its width only when
// a later column has text, so that no line ends in spaces.
void print_row(tool_output *out, const column *columns, const std::size_t *widths,
               std::size_t count);

void print_header(tool_output *out);

// record and extension are conf's conf record and extension record.
void print_conf(tool_output *out, std::int64_t conf, const unsigned char *record,
                const unsigned char *extension);

// The form for scripts: one line per conf, its fields escaped and one
// tab apart, so that no field holds a tab or a line end and none wraps
// or changes with the screen.
void print_script_row(tool_output *out, const column *fields, std::size_t count);

// conf's line in the form for scripts: number, name, path.
void print_script_conf(tool_output *out, std::int64_t conf, const unsigned char *record,
                       const unsigned char *extension);

// The forms of a listing: the screen's, the form for scripts, and a
// batch file of MD lines, which DOS's COMMAND.COM and Windows' cmd run.
enum class listing_form { screen, script, md };

// The form an option asks for: script for --script (or /S, as DOS
// programs are asked), md for --md (/M); screen for any other argument.
listing_form form_option(const char *arg);

// conf's line in a batch file that makes its folder: "MD path", the
// path in quotes where it holds a space, nothing for an empty path.
// False, and nothing printed, when the path holds any byte but letters,
// digits, spaces and \ : . _ - ~ ! # $ ' @ ( ) { }: so no byte that
// either shell reads as more than a path (< > | & ^ % " , ; = /).
bool print_md_conf(tool_output *out, const unsigned char *record);

// The record length and the whole confs that each file holds.
void print_summary(tool_output *out, std::uint16_t record_length, std::int64_t data_confs,
                   std::int64_t ext_confs);

#endif
