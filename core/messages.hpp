// Everything the tool prints goes to one stream, standard output in the
// real tool. A message is the last thing printed and has no line end.
#ifndef VANTORIS_CORE_MESSAGES_HPP
#define VANTORIS_CORE_MESSAGES_HPP

#include <cstddef>
#include <cstdint>

#include "core/run_status.hpp"
#include "host/output.hpp"

extern const char usage_line[];
// The first line of every run given five arguments; a header constant,
// so that the tests that run the programs as processes share it too.
// VANTORIS_VERSION is the project's version (CMakeLists.txt).
inline constexpr char banner_line[] = "VANTORIS " VANTORIS_VERSION;

extern const char cannot_open[];
extern const char cannot_read[];
extern const char cannot_seek[];
extern const char cannot_write[];
extern const char invalid_number[];
extern const char invalid_record_length[];
extern const char repeated_file[]; // two arguments name one file

void print_line(tool_output *out, const char *line);

// The pieces one after another, as one text; the line variant ends it
// with a line feed.
void print_pieces(tool_output *out, const char *const *pieces, std::size_t count);
void print_pieces_line(tool_output *out, const char *const *pieces, std::size_t count);

// The message's text followed by the argument that names the file or
// number concerned, unchanged.
void print_message(tool_output *out, const char *message, const char *argument);

// "Unable to make conf %d".
void print_cannot_make(tool_output *out, std::int64_t conf);

// Prints the message naming argument; gives failed.
run_status fail(tool_output *out, const char *message, const char *argument);

// A conf's progress output: its number, in decimal, and one space.
void print_progress(tool_output *out, const char *number, std::size_t digits);

#endif
