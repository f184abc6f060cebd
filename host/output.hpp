// The programs' output: standard output in the tool, any stream that a
// test gives it; standard error too in the viewer and the dry run,
// which have messages of their own. Each host's platform layer says
// what a tool_output is.
#ifndef VANTORIS_HOST_OUTPUT_HPP
#define VANTORIS_HOST_OUTPUT_HPP

#include <cstddef>

struct tool_output;

// Hands size bytes to the output, in one piece; a line feed among them
// comes out as the host's line end.
void output_text(tool_output *out, const char *text, std::size_t size);

// Standard output, made ready: each text reaches a terminal at once, and
// anything else through a buffer, complete when the tool ends.
tool_output *standard_output();

// Standard error, made ready as standard output is, and unbuffered. The
// tool itself never writes there; the viewer puts its messages there,
// the dry run its usage line and the failure to write its listing.
tool_output *standard_error();

// Hands on what the output holds back, so that a message on another
// output comes after it. False when anything handed to the output so
// far could not be written (a full disk, a closed pipe).
bool output_flush(tool_output *out);

#endif
