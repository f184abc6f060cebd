// The conf viewer's table: each row a run of the viewer on files as the
// tool and the host leave them, with what it must print. The process
// tests run the native viewer on each, and the DOS build's DOSBox runs
// VANSHOW.COM against the native viewer.
#ifndef VANTORIS_TESTS_SHOW_CASES_HPP
#define VANTORIS_TESTS_SHOW_CASES_HPP

#include <ostream>
#include <string>
#include <vector>

#include "support/conf_model.hpp"

struct show_case {
    std::string name;
    conf_files files;
    std::vector<std::string> args; // {data}, {ext} and {dir} stand for the paths
    std::string out;               // line feeds stand for the host's line end
    std::string err;
    int exit_status;
};

std::ostream &operator<<(std::ostream &out, const show_case &c);

const std::vector<show_case> &show_cases();

#endif
