// Start-up and exit of a run, for the tool and for the dry run alike:
// every check that can refuse a run, in the tool's order (the three
// files opened, no file named twice, the two conf numbers, the record
// length word, both template records), all before anything is written;
// and the checked closes at the end.
#ifndef VANTORIS_CORE_START_UP_HPP
#define VANTORIS_CORE_START_UP_HPP

#include "core/run_state.hpp"
#include "core/run_status.hpp"

// write: each file as the tool opens it, for reading and writing.
// check_then_read: the tool's own open is made and closed again unused,
// so that what the tool would refuse is refused, and the file is then
// read through a read-only handle (a list that is not a regular file, a
// pipe say, keeps the handle of the tool's open, which holds no write
// end of it).
enum class open_mode { write, check_then_read };

// Whether a command line holds the five arguments a run takes (the
// tool's, and the dry run's, which takes the same); count leaves out
// the program name.
inline bool has_run_arguments(int count)
{
    return count == 5;
}

// args are the five arguments. Prints the message of the first check
// that fails and gives failed, with every file closed again; otherwise
// the three files are open and the template loaded.
run_status start_run(run_state *run, const char *const *args, open_mode mode);

// The list, the conf data file, the extension file, in that order. A
// close can report a write that the host took earlier and could not
// carry out, so a record file's failed close is "Unable to write", the
// list's "Unable to read"; it is reported only when status is done,
// since a run reports only its first failure.
run_status close_files(run_state *run, run_status status);

#endif
