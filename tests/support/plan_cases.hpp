// The dry run's tables: runs of each kind on files as the tool leaves
// them, and lists with each warning and note alone. The in-process
// tests hold the dry run to their listings, and the DOS runs hold
// VANPLAN.COM to the native dry run on the same rows.
#ifndef VANTORIS_TESTS_PLAN_CASES_HPP
#define VANTORIS_TESTS_PLAN_CASES_HPP

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "plan/plan_run.hpp"
#include "support/conf_model.hpp"
#include "support/scratch.hpp"

// The listing's header line, and the verdict of a clean run.
extern const std::string plan_header;
extern const std::string plan_clean_verdict;

// Confs 0 to 2, named, as the tool leaves them; every other byte of a
// record is its template's pattern.
conf_files plan_three_confs();

struct plan_case {
    const char *name;
    conf_files files;
    bytes list;
    std::string template_conf;
    std::string start;
    std::string out; // {data} and {ext} stand for the paths
    plan_status status;
};

std::ostream &operator<<(std::ostream &out, const plan_case &c);

const std::vector<plan_case> &plan_cases();

// Each warning and note alone, from a list of ALPHA and BETA to make as
// confs 3 and 4 of plan_three_confs (template 1, start 3): clean but for
// the one fault; rows are the listing's rows of whatever names the
// fault leaves.
struct plan_list_case {
    const char *name;
    bytes list;
    std::string rows;
    std::string findings; // warnings, notes and the verdict
    plan_status status;
};

std::ostream &operator<<(std::ostream &out, const plan_list_case &c);

const std::vector<plan_list_case> &plan_list_cases();

// The summary of a plan_list_case run that makes count confs (0 to 2).
std::string plan_made(int count);

// The conf numbers a listing's rows name, in order, and the first line
// after its rows.
std::vector<std::int64_t> listed_confs(const std::string &out, std::string *after);

#endif
