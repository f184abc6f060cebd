#include <unistd.h>

#include "hosted/output.hpp"

tool_output *standard_output()
{
    static tool_output out = {stdout};

    if (isatty(fileno(stdout)))
        std::setvbuf(stdout, nullptr, _IONBF, 0);
    return &out;
}

// Unbuffered already: the C library sets standard error up so.
tool_output *standard_error()
{
    static tool_output err = {stderr};

    return &err;
}
