// vantoris-plan's run: the tool's five arguments, the tool's start-up
// with the files opened for looking only, then one line per conf the
// tool would make and what stands at its place today, a summary, and
// warnings about the list. Nothing is ever written to the files.
#ifndef VANTORIS_PLAN_PLAN_RUN_HPP
#define VANTORIS_PLAN_PLAN_RUN_HPP

#include "host/output.hpp"

// clean: nothing overwritten, nothing to warn about. look: something
// would be overwritten, or a warning was printed. refused: the tool would
// refuse the run or stop in it (its message is printed), or the listing
// could not be written. usage: not five arguments.
enum class plan_status { clean, look, refused, usage };

// args holds the arguments without the program name. The listing and the
// tool's messages go to out, the usage line and a failure to write the
// listing to err.
plan_status run_plan(int count, const char *const *args, tool_output *out, tool_output *err);

// The exit status of each: 0, 3, 1 and 2.
int plan_exit_status(plan_status status);

#endif
