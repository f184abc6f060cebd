// The host's limits on how far each file may grow, against what the run
// would write: a limit the host knows stops the run with "Unable to
// write"; too little free space is a warning, since space comes and goes.
#ifndef VANTORIS_PLAN_PLAN_ROOM_HPP
#define VANTORIS_PLAN_PLAN_ROOM_HPP

#include <cstdint>

#include "core/run_state.hpp"
#include "plan/plan_state.hpp"

// The limit a file growing from size to end would pass.
limit limit_passed(const file_room &room, std::uint64_t size, std::uint64_t end);

// After the tool's "Unable to write": the limit, on lines of their own.
void print_limit_reason(tool_output *out, const file_room &room, limit passed);

// The growth of both files against the free space; gives the warnings.
int print_room_warnings(tool_output *out, const run_state *run, const plan_state *plan);

#endif
