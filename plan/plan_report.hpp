// The dry run's summary, warnings and notes, after the listing.
#ifndef VANTORIS_PLAN_PLAN_REPORT_HPP
#define VANTORIS_PLAN_PLAN_REPORT_HPP

#include "core/run_state.hpp"
#include "plan/plan_state.hpp"

// What would be made and overwritten, the gap confs, both files' sizes.
void print_plan_summary(const run_state *run, const plan_state *plan);

// Prints the warnings and then the notes; gives the number of warnings.
int print_plan_warnings(const run_state *run, const plan_state *plan);

// The first conf of the gap the run would leave, and how many it has.
std::int64_t gap_confs(const plan_state *plan, std::int64_t *first);

#endif
