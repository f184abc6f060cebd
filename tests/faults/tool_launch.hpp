// Starts the built tool as a real process under conditions the plain
// runner cannot set up: a file size limit, an ordinary user, a tracer; and waits for it with a
// deadline.
#ifndef VANTORIS_TESTS_FAULTS_TOOL_LAUNCH_HPP
#define VANTORIS_TESTS_FAULTS_TOOL_LAUNCH_HPP

#include <chrono>
#include <cstddef>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

#include "support/launch.hpp"
#include "support/terminal.hpp"

struct tool_launch : launch_options {
    rlim_t file_size_limit = RLIM_INFINITY; // RLIMIT_FSIZE, SIGXFSZ left at its default
    bool ordinary_user = false;             // uid and gid 65534, no groups, when run by root
    bool traced = false;                    // stops at its start for limit_file_size_at_write
};

// Starts the tool as launch_tool does, with those conditions set.
pid_t start_tool(const tool_launch &launch);

// Follows a tool started with traced set up to its write_number-th write
// (from 1) of exactly size bytes; just before that write is carried out,
// the tool's RLIMIT_FSIZE becomes limit, and the tracer lets go. False
// when the tool ended before.
bool limit_file_size_at_write(pid_t pid, std::size_t size, int write_number, rlim_t limit);

#endif
