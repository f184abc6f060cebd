// The creation run: one new conf per name in the conf list, numbered
// consecutively, each a copy of the template with its own name and path.
#ifndef VANTORIS_DRIVER_CREATION_RUN_HPP
#define VANTORIS_DRIVER_CREATION_RUN_HPP

#include "driver/run_state.hpp"

// Each failure has printed its message when this returns failed.
run_status make_confs(run_state *run);

#endif
