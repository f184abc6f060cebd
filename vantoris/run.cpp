/*
 * Prints the usage line or the banner, then starts the run for writing and makes the confs.
 */
#include "vantoris/run.hpp"

#include "core/creation_run.hpp"
#include "core/messages.hpp"
#include "core/start_up.hpp"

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
    // make_confs runs first, and close_files is called whatever it returns.
    return close_files(&run, make_confs(&run));
}
