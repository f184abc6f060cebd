// A conf list whose read fails after its first block, in the middle of
// a line, for the process tests.
#ifndef VANTORIS_TESTS_FAILING_LIST_HPP
#define VANTORIS_TESTS_FAILING_LIST_HPP

#include <cstddef>
#include <string>
#include <vector>

#include "support/process.hpp"

// Runs the tool with args, whose entry list_at is replaced by the path of
// a list that gives data in one read and fails the next: a terminal whose
// other side hands the tool data and closes once the tool waits for more,
// which fails that read (EIO). list_path receives the path. False, with
// nothing run, where the host has no such device or cannot see where the
// tool waits.
bool run_tool_on_failing_list(std::vector<std::string> args, std::size_t list_at,
                              const std::string &data, process_result *result,
                              std::string *list_path);

#endif
