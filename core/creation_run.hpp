// The creation run: one new conf per name in the conf list, numbered
// consecutively, each a copy of the template with its own name and path.
#ifndef VANTORIS_CORE_CREATION_RUN_HPP
#define VANTORIS_CORE_CREATION_RUN_HPP

#include <cstddef>
#include <cstdint>

#include "core/run_state.hpp"

// What is done with each new conf once its records are shaped: the tool
// writes them, the dry run looks at what they would replace. number is
// its decimal form, digits bytes long.
using conf_step = run_status (*)(run_state *run, void *context, std::int64_t conf,
                                 const char *number, std::size_t digits);

// Settles what a step holds back (the tool: commits the confs written
// and prints their numbers); may fail with its message printed.
using conf_settle = run_status (*)(run_state *run, void *context);

// One new conf per name of the list, numbered from run->next_conf, each
// the template's records with its name and path, handed to step. A conf
// that cannot be made and a list that cannot be read end the run with
// their messages. Each failure has printed its message when this returns
// failed. Ends with failed, and no message, at the first conf after
// stop_requested is set. settle, when given, is called before the run
// ends that way, at the list's end, or before the run's own message; not
// after a step failed.
run_status for_each_conf(run_state *run, conf_step step, void *context,
                         conf_settle settle = nullptr);

// The tool's run: each conf's progress output and both its records.
// Where the host holds writes back, the records are committed in
// batches and each number is printed once its batch is committed.
run_status make_confs(run_state *run);

#endif
