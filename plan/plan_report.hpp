// The dry run's summary, warnings and notes, after the listing;
// each line within 79 columns.
#ifndef VANTORIS_PLAN_PLAN_REPORT_HPP
#define VANTORIS_PLAN_PLAN_REPORT_HPP

#include "core/run_state.hpp"
#include "plan/plan_state.hpp"

// The confs made of each kind, the gap confs left, both files' sizes.
void print_plan_summary(const run_state *run, const plan_state *plan);

// Prints the warnings and then the notes; gives the number of warnings.
int print_plan_warnings(const run_state *run, const plan_state *plan);

#endif
