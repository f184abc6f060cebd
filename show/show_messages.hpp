// The conf viewer's messages: one line each on standard error, after
// the part of the listing that could be shown.
#ifndef VANTORIS_SHOW_SHOW_MESSAGES_HPP
#define VANTORIS_SHOW_SHOW_MESSAGES_HPP

#include <cstddef>

#include "host/output.hpp"
#include "show/show_arguments.hpp"

// "vantoris-show: " and the pieces, then a line feed. What out holds
// back is handed on first, so that the message comes after it.
void show_message(tool_output *out, tool_output *err, const char *const *pieces, std::size_t count);

// --help, /? and --version: true, once answered on out.
bool answer_show_help(int count, const char *const *args, tool_output *out);

// What is wrong with the command line, then the usage line.
void show_usage(tool_output *err, argument_status status, const show_request &request,
                const char *bad);

#endif
