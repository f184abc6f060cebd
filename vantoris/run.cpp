#include "vantoris/run.hpp"

#include "core/creation_run.hpp"
#include "core/messages.hpp"
#include "core/start_up.hpp"
#include "host/file_access.hpp"

run_status run_vantoris(int argc, const char *const *argv, tool_output *out)
{
    run_state run;

    if (!has_run_arguments(argc)) {
        print_line(out, usage_line);
        return run_status::failed;
    }
    print_line(out, banner_line);

    run.out = out;
    if (start_run(&run, argv, open_mode::write) != run_status::done)
        return run_status::failed;
    run_status status = close_files(&run, make_confs(&run));
    // Once, after the last commit and the closes: a cache that writes
    // behind (as DOS's disk caches do) is left holding nothing of the run.
    file_flush_all();
    return status;
}
