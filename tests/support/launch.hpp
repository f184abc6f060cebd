// Starts the built tool as a process on a POSIX host: the one launcher
// behind run_program and the fault tests.
#ifndef VANTORIS_TESTS_LAUNCH_HPP
#define VANTORIS_TESTS_LAUNCH_HPP

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

#include "support/process.hpp"

// Runs in the child once its standard streams are set, just before the
// exec; system calls only. False makes the child exit with status 126.
using before_exec_fn = bool (*)(const void *context);

struct launch_options {
    std::string tool;                     // the executable; tool_path when empty
    std::vector<std::string> args;        // the tool's arguments
    std::string out_path;                 // standard output: a file (made afresh) or a terminal
    std::string err_path;                 // standard error: a file, made afresh
    int in_fd = -1;                       // standard input: this descriptor, or /dev/null
    int out_fd = -1;                      // standard output: this descriptor, or out_path
    unsigned closed = 0;                  // bit n set: the tool starts without descriptor n
    before_exec_fn before_exec = nullptr; // extra set-up of the child, if any
    const void *context = nullptr;        // handed to before_exec
};

// Standard input is in_fd or /dev/null, the descriptors named in closed
// are closed, SIGPIPE and SIGXFSZ are at their defaults, VANTORIS_TEST_LAUNCHER's
// words go in front, and the tool gets no descriptor of the test
// program's but the standard ones: a descriptor open in the tool at its
// exit is its own. A child that cannot start the tool exits with 126 or 127.
pid_t launch_tool(const launch_options &options);

// The tool's wait status. A tool still running at the deadline is killed
// and -1 is given, so a tool that blocks fails its test instead of hanging it.
int wait_tool(pid_t pid, std::chrono::milliseconds deadline = std::chrono::seconds(60));

// The exit status, or -1 when the process did not exit normally (or the
// wait status is -1).
int exit_status_of(int wait_status);

// Launches the tool and waits for its end; gives its wait status.
int launch_and_wait(const launch_options &options);

// run_tool's launch: args, and both outputs to files in dir.
launch_options captured_launch(const std::vector<std::string> &args, const std::string &dir);

// What a tool started with captured_launch gave, from its wait status and
// its output files; removes dir.
process_result captured_result(const launch_options &options, int wait_status,
                               const std::string &dir);

#endif
