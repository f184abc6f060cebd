/*
 * Starts the host, takes the arguments apart for run_vantoris, and turns any status but done into
 * exit status 1.
 */
#include "core/program_arguments.hpp"
#include "host/host_start.hpp"
#include "host/output.hpp"
#include "vantoris/run.hpp"

int main(int argc, char **argv)
{
    if (!host_start())
        return 1;
    tool_output *out = standard_output();
    const char *const *args;
    int count = program_arguments(argc, argv, &args);
    run_status status = run_vantoris(count, args, out);
    return status == run_status::done ? 0 : 1;
}
