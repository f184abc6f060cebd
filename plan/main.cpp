// vantoris-plan: the tool's dry run. Takes the tool's five arguments,
// makes the tool's checks on read-only handles and lists what the tool
// would do, ending with a verdict. Exit status 0 clean, 1 refused, 2 the
// dry run's own trouble, 3 overwrites or warnings, 4 would stop part way.
#include "core/program_arguments.hpp"
#include "host/host_start.hpp"
#include "host/output.hpp"
#include "plan/plan_run.hpp"

int main(int argc, char **argv)
{
    if (!host_start())
        return 1;
    tool_output *out = standard_output();
    tool_output *err = standard_error();
    const char *const *args;
    int count = program_arguments(argc, argv, &args);
    return plan_exit_status(run_plan(count, args, out, err));
}
