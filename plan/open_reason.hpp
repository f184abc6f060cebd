// Why the tool cannot open a file, as far as the host's calls tell: the
// tool's own open is tried again file by file, in the tool's order, and
// the first that fails is looked at through a read-only open.
#ifndef VANTORIS_PLAN_OPEN_REASON_HPP
#define VANTORIS_PLAN_OPEN_REASON_HPP

#include "host/output.hpp"

// args are the five arguments; prints "reason: ..." for the first file
// the tool cannot open, and nothing when it can open all three.
void print_open_reason(tool_output *out, const char *const *args);

#endif
