// The conf viewer's run: both files opened for reading only, the
// request's confs listed one record at a time, then the summary; what
// keeps it from listing every conf that the files should hold is said
// on standard error. Nothing is ever written to the files.
#ifndef VANTORIS_SHOW_SHOW_RUN_HPP
#define VANTORIS_SHOW_SHOW_RUN_HPP

#include "host/output.hpp"
#include "show/show_arguments.hpp"

enum class show_status { done, failed };

// The listing goes to out, the messages to err.
show_status show_confs(const show_request &request, tool_output *out, tool_output *err);

#endif
