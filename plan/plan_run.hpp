// vantoris-plan's run: the tool's five arguments, the tool's start-up
// with the files opened for looking only, then one line per conf the
// tool would make and what stands at its place today, a summary,
// warnings, and a verdict. Nothing is ever written to the files.
#ifndef VANTORIS_PLAN_PLAN_RUN_HPP
#define VANTORIS_PLAN_PLAN_RUN_HPP

#include "host/output.hpp"

// refused: the tool would refuse the run and write nothing (its message
// is printed). stopped: the tool would stop part way, the files changed.
// trouble: the dry run's own (a wrong command line, a file it could not
// read, a listing it could not write).
enum class plan_status {
    clean,
    overwrites_or_warnings,
    refused,
    stopped,
    trouble,
    help_or_version
};

// args holds the arguments without the program name. The listing and the
// tool's messages go to out, the usage line and a failure to write the
// listing to err.
plan_status run_plan(int count, const char *const *args, tool_output *out, tool_output *err);

// 0 clean and help or version, 1 refused, 2 trouble, 3 overwrites or
// warnings, 4 stopped: the same on every host.
int plan_exit_status(plan_status status);

#endif
