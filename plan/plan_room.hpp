// The host's limits on how far each file may grow, against what the run
// would write, conf by conf: a write past the file size limit, past the
// volume's largest file or past its free space fails, and the run stops
// there with "Unable to write". A file takes free space in the volume's
// whole units; two files on one volume share its free space.
#ifndef VANTORIS_PLAN_PLAN_ROOM_HPP
#define VANTORIS_PLAN_PLAN_ROOM_HPP

#include <cstdint>

#include "core/run_state.hpp"
#include "plan/plan_state.hpp"

// The files' sizes and their volumes' free space as the run starts.
void start_room(plan_state *plan);

// Grows file (0: the conf data file, 1: the extension file) by a record
// written from position to end, as the host would let it: the limit the
// write passes, none when the record is written whole. Past a limit the
// file's size is where the failed write would leave it.
limit grow_file(plan_state *plan, int file, std::uint64_t position, std::uint64_t end);

// After the tool's "Unable to write": the limit, on lines of their own.
void print_limit_reason(tool_output *out, const plan_state *plan);

#endif
