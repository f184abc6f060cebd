// What the DOSBox runs share: the programs' paths, a folder per case
// with an 8.3 name, the batch file's record of each exit status, and
// one headless DOSBox session that runs a folder's RUNS.BAT.
#ifndef VANTORIS_TESTS_DOSBOX_SESSION_HPP
#define VANTORIS_TESTS_DOSBOX_SESSION_HPP

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scratch.hpp"

struct session_paths {
    std::string native_tool;
    std::string example_tool;
    std::string com;
    std::string native_show;
    std::string show_com;
    std::string native_plan;
    std::string plan_com;
    std::string errto; // ERRTO.COM: a DOS program's standard error to a file
    std::string work;  // a folder for each session's native and DOS copies
};

extern session_paths paths;

// Runs a program to its end, both outputs to files in dir; its exit status.
int run_in(const std::string &program, const std::vector<std::string> &args,
           const std::string &dir);

// PREFIX001, PREFIX002, ...: a case's folder, an 8.3 name.
std::string folder_of(const char *prefix, std::size_t index);

// Run as root, the programs run as an ordinary user: every folder and
// file under root is opened up to that user.
void open_up(const std::string &root);

// The batch file's lines after a program's: its exit status as folders
// ERR1, ERR2 and ERR3, since DOSBox's shell sets up a line's redirection even
// when its "if" is false.
extern const char record_status[];

// The exit status that record_status left in dir: 0 to 3, 3 for above.
int dos_status(const std::string &dir);

// The native output as DOS prints it: each LF as CR LF.
bytes with_crlf(const bytes &text);

// Runs dos_dir's RUNS.BAT, dos_dir mounted as drive C, on an emulated
// 386; "" when DOSBox ran it to its end, else what went wrong.
std::string run_dosbox(const std::string &dos_dir);

// The two sessions, each a test environment: VANTORIS.COM over the
// tool's cases, VANSHOW.COM and VANPLAN.COM over theirs.
testing::Environment *tool_session();
testing::Environment *program_session();

#endif
