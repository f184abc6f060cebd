// The conf viewer's listing on standard output: a header line, one line
// per conf (number, name, path in aligned columns) and a summary line.
// Every line ends in a line feed, which the host's output may turn into
// its own line end; names and paths are escaped, so nothing else in a
// line can be taken for one.
#ifndef VANTORIS_SHOW_LISTING_HPP
#define VANTORIS_SHOW_LISTING_HPP

#include <cstdint>

#include "driver/output.hpp"

void print_header(tool_output *out);

// record and extension are conf's conf record and extension record.
void print_conf(tool_output *out, std::int64_t conf, const unsigned char *record,
                const unsigned char *extension);

// The record length and the whole confs that each file holds.
void print_summary(tool_output *out, std::uint16_t record_length, std::int64_t data_confs,
                   std::int64_t ext_confs);

#endif
