// Starts the built tool as a process on a POSIX host: the one launcher
// behind run_program and the fault tests.
#ifndef VANTORIS_TESTS_LAUNCH_HPP
#define VANTORIS_TESTS_LAUNCH_HPP

#include <string>
#include <sys/types.h>
#include <vector>

// Runs in the child once its standard streams are set, just before the
// exec; system calls only. False makes the child exit with status 126.
using before_exec_fn = bool (*)(const void *context);

struct launch_options {
    std::string tool;                     // the executable; tool_path when empty
    std::vector<std::string> args;        // the tool's arguments
    std::string out_path;                 // standard output: a file (made afresh) or a terminal
    std::string err_path;                 // standard error: a file, made afresh
    before_exec_fn before_exec = nullptr; // extra set-up of the child, if any
    const void *context = nullptr;        // handed to before_exec
};

// Standard input is /dev/null, VANTORIS_TEST_LAUNCHER's words go in
// front, and the tool gets no descriptor of the test program's but the
// three standard ones: a descriptor open in the tool at its exit is its
// own. A child that cannot start the tool exits with 126 or 127.
pid_t launch_tool(const launch_options &options);

// The exit status, or -1 when the process did not exit normally (or the
// wait status is -1).
int exit_status_of(int wait_status);

#endif
