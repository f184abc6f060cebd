// The whole command: arguments in, a status out. Only the entry point
// turns the status into an exit status, so a run can be made in-process.
#ifndef VANTORIS_VANTORIS_RUN_HPP
#define VANTORIS_VANTORIS_RUN_HPP

#include "core/run_status.hpp"
#include "host/output.hpp"

// argv holds the arguments without the program name.
run_status run_vantoris(int argc, const char *const *argv, tool_output *out);

#endif
