// The dry run's last line, the one a person reads first: clean, what
// would be overwritten, warnings to read, refused, or where the run
// would stop.
#ifndef VANTORIS_PLAN_PLAN_VERDICT_HPP
#define VANTORIS_PLAN_PLAN_VERDICT_HPP

#include "host/output.hpp"
#include "plan/plan_state.hpp"

void print_verdict(tool_output *out, const plan_state *plan, int warnings);

#endif
