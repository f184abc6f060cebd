// ERRTO.COM FILE PROGRAM [ARGUMENT...], for the DOSBox runs: runs
// PROGRAM (its full name, extension included) with the arguments and
// its standard error, handle 2, sent to FILE, made afresh; ends with
// PROGRAM's exit status. DOS's shell redirects standard input and
// output only, and the conf viewer's messages go to standard error.
// Its own failures end it with status 255.
#include "dos/dos_call.hpp"
#include "dos/program_name.hpp"
#include "tests/dosbox/exec_program.hpp"

extern "C" const char program_name[] = "ERRTO";

namespace {

// Handle 2 becomes FILE, made afresh (AH=3Ch), through a duplicate
// (AH=46h); the handle it was opened on is closed again.
bool send_error_to(const char *path)
{
    dos_registers create = {0x3C00, 0, 0, near_offset(path)};
    if (!dos_call(&create))
        return false;
    dos_registers duplicate = {0x4600, create.ax, 2, 0};
    dos_registers close = {0x3E00, create.ax, 0, 0};
    bool sent = dos_call(&duplicate);
    return dos_call(&close) && sent;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3 || !send_error_to(argv[1]))
        return own_failure;
    return run_program(argv[2], argc - 3, argv + 3);
}
