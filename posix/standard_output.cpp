#include <unistd.h>

#include "hosted/output.hpp"

tool_output *standard_output()
{
    // Set, not initialised, from stdout: a static initialised from a
    // variable would need a guard from the C++ runtime library.
    static tool_output out;
    out.file = stdout;

    if (isatty(fileno(stdout)))
        std::setvbuf(stdout, nullptr, _IONBF, 0);
    return &out;
}

// Unbuffered already: the C library sets standard error up so.
tool_output *standard_error()
{
    static tool_output err;
    err.file = stderr;

    return &err;
}
