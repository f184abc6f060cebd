// A whole run of the tool, or of the dry run, in this process, its output
// caught in a file: what the in-process whole runs and the call-failure
// runs share.
#ifndef VANTORIS_TESTS_IN_PROCESS_HPP
#define VANTORIS_TESTS_IN_PROCESS_HPP

#include <cstdio>
#include <string>
#include <vector>

#include "core/run_status.hpp"
#include "plan/plan_run.hpp"
#include "show/show_run.hpp"

struct run_result {
    run_status status;
    std::string out;
};

// The output stream of the run under way, null between runs: what a
// table of the seam looks at to know what a run had printed by a call.
extern std::FILE *in_process_output;

// Runs the tool on args (no program name), its output going to a file
// made afresh at out_path. A run that leaves a descriptor open, whether
// refused, stopped or done, is a test failure.
run_result run_in_process(const std::vector<std::string> &args, const std::string &out_path);

struct plan_result {
    plan_status status;
    std::string out;
    std::string err;
};

// Runs the dry run on args (no program name), its outputs going to files
// made afresh in dir. A descriptor left open is a test failure too.
plan_result plan_in_process(const std::vector<std::string> &args, const std::string &dir);

struct show_result {
    show_status status;
    std::string out;
    std::string err;
};

// Runs the viewer's listing on args, which must be a command line it
// takes (no program name), its outputs going to files made afresh in dir.
// A descriptor left open is a test failure too.
show_result show_in_process(const std::vector<std::string> &args, const std::string &dir);

#endif
