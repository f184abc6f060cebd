// The creation run: one new conf per name in the conf list, numbered
// consecutively, each a copy of the template with its own name and path.
#ifndef VANTORIS_DRIVER_CREATION_RUN_HPP
#define VANTORIS_DRIVER_CREATION_RUN_HPP

#include "driver/run_state.hpp"

// Each failure has printed its message when this returns failed.
// Ends with failed, and no message, at the first conf after
// stop_requested is set.
run_status make_confs(run_state *run);

// Set when the operator asks the run to stop (on DOS by Ctrl-C, whose
// handler only sets it), so that the run ends between two confs, each
// made whole. Read once a conf; no other host sets it.
extern volatile bool stop_requested;

#endif
