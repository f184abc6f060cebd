// The dry run's conf lines, each within 79 columns: a row of
// number, what stands there today, name and path; what does not fit one
// row goes on lines under it, its text from column 21
// (20 from 0).
#ifndef VANTORIS_PLAN_PLAN_LINES_HPP
#define VANTORIS_PLAN_PLAN_LINES_HPP

#include "host/output.hpp"
#include "listing/listing.hpp"

// The today column's width: its longest word, "overwrites" (the dry
// run's words hold to it at compile time).
constexpr std::size_t today_width = 10;

void print_plan_header(tool_output *out);

// Name and path share the row when both fit it; otherwise the path goes
// on a line of its own under the name.
void print_plan_row(tool_output *out, column number, column today, column name, column path);

// A line under a row: the label from column 10, the text from column 21.
void print_plan_under(tool_output *out, const char *label, column text);

#endif
