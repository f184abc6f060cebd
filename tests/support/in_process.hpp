// A whole run of the tool in this process, its output caught in a file:
// what the in-process whole runs and the call-failure runs share.
#ifndef VANTORIS_TESTS_IN_PROCESS_HPP
#define VANTORIS_TESTS_IN_PROCESS_HPP

#include <string>
#include <vector>

#include "driver/run_status.hpp"

struct run_result {
    run_status status;
    std::string out;
};

// Runs the tool on args (no program name), its output going to a file
// made afresh at out_path. A run that leaves a descriptor open, whether
// refused, stopped or done, is a test failure.
run_result run_in_process(const std::vector<std::string> &args, const std::string &out_path);

#endif
