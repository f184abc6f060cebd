#include "driver/host_start.hpp"
#include "driver/output.hpp"
#include "driver/run.hpp"

int main(int argc, char **argv)
{
    if (!host_start())
        return 1;
    tool_output *out = standard_output();
    // The program name is not an argument; argc is 0 when there is none.
    int count = argc > 0 ? argc - 1 : 0;
    run_status status = run_vantoris(count, argc > 0 ? argv + 1 : argv, out);
    return status == run_status::done ? 0 : 1;
}
