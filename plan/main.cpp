// vantoris-plan: the tool's dry run. Takes the tool's five arguments,
// makes the tool's checks on read-only handles and lists what the tool
// would do. Exit status 0 when nothing would be overwritten and nothing
// is worth a warning, 3 when something is (the listing says what), 1
// when the tool would refuse the run or stop in it, 2 for a wrong
// command line.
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
