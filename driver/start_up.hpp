// Start-up: every check that can refuse a run, in the tool's order, for
// the tool and for the dry run alike: the three files opened, the two
// conf numbers, the record length word and both template records.
// Nothing is ever written before it is done.
#ifndef VANTORIS_DRIVER_START_UP_HPP
#define VANTORIS_DRIVER_START_UP_HPP

#include "driver/run_state.hpp"
#include "driver/run_status.hpp"

// write: each file as the tool opens it, for reading and writing. look:
// the tool's own open is tried first, so that what the tool would
// refuse is refused, and closed unused; the file is then read through a
// read-only handle (a list that is not a regular file, a pipe say,
// keeps the handle of the tool's open, which holds no write end of it).
enum class open_mode { write, look };

// args are the five arguments. Prints the message of the first check
// that fails and gives failed, with every file closed again.
run_status start_run(run_state *run, const char *const *args, open_mode mode);

// The list, the conf data file, the extension file, in that order.
void close_files(run_state *run);

#endif
