#include <cstdio>

#include "conffiles/file_access.hpp"
#include "driver/run.hpp"

int main(int argc, char **argv)
{
    prepare_standard_output(stdout);
    // The program name is not an argument; argc is 0 when there is none.
    int count = argc > 0 ? argc - 1 : 0;
    run_status status = run_vantoris(count, argc > 0 ? argv + 1 : argv, stdout);
    return status == run_status::done ? 0 : 1;
}
