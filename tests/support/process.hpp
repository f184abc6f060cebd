// Runs the built programs, the tool and the conf viewer, as real processes.
#ifndef VANTORIS_TESTS_PROCESS_HPP
#define VANTORIS_TESTS_PROCESS_HPP

#include <string>
#include <vector>

struct process_result {
    int exit_status; // -1 when the process did not exit normally
    std::string out; // everything it wrote to standard output
    std::string err; // everything it wrote to standard error
};

// The programs' paths, set from the command line of the test program.
extern std::string tool_path;
extern std::string show_path;
extern std::string plan_path;

// The line end the programs must print after each line (the tool's usage
// line and banner, each line of the viewer's listing and messages): CR
// LF on Windows, where both outputs are text streams, LF elsewhere.
// Each host's runner states it as a literal, taken from neither the tool
// nor the C runtime, so that the process tests, which compare whole
// outputs, hold the tool's real output to it.
extern const char tool_line_end[];

// The host's device that reads as empty and keeps what is written to it.
extern const char null_device[];

// The words of VANTORIS_TEST_LAUNCHER, to put in front of the tool's path.
std::vector<std::string> launcher_words();

// Runs program with args, standard input empty, both outputs captured.
// When VANTORIS_TEST_LAUNCHER is set (say "valgrind -q --error-exitcode=99"),
// its words are put in front of the command.
process_result run_program(const std::string &program, const std::vector<std::string> &args);

// run_program of tool_path.
process_result run_tool(const std::vector<std::string> &args);

#endif
