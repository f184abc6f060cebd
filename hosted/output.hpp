// The output of the hosts with a C library (POSIX, Windows): a C stream.
// Tests give the tool a stream of their own this way.
#ifndef VANTORIS_HOSTED_OUTPUT_HPP
#define VANTORIS_HOSTED_OUTPUT_HPP

#include <cstdio>

#include "host/output.hpp"

struct tool_output {
    std::FILE *file;
};

#endif
