// The whole-run tables: each row a run of the tool on the files it lays
// out. The in-process whole runs check each against the conf model, and
// the DOS build's DOSBox runs check VANTORIS.COM against the native tool.
#ifndef VANTORIS_TESTS_RUN_CASES_HPP
#define VANTORIS_TESTS_RUN_CASES_HPP

#include <ostream>
#include <string>
#include <vector>

#include "support/conf_model.hpp"
#include "support/missing_files.hpp"
#include "support/scratch.hpp"

// Ten confs of 548 bytes, conf 5's path C:\CONFS\5: the common fixture.
conf_files ten_confs();

// What a row runs the tool on, its files named as the fixture names them.
struct run_input {
    conf_files files;
    bytes list;
    std::string template_conf;
    std::string start;
};

struct path_case {
    const char *name;
    bytes template_path; // the template's path field, up to 32 bytes
    std::string start;
    std::vector<std::string> paths; // of the two new confs
};

std::ostream &operator<<(std::ostream &out, const path_case &c);

// Two confs from template 5 whose path is the row's.
const std::vector<path_case> &path_cases();
run_input input_of(const path_case &c);

// Refused runs: the banner, one message with no line end, nothing
// written to either file.
struct refusal_case {
    const char *name;
    bytes data;
    bytes ext;
    unsigned missing; // the files left out: data_file_missing and the like
    std::string template_conf;
    std::string start;
    const char *message;
    int named; // which argument the message names, 0 to 4
    // not_on_dos when a DOS command tail cannot carry the numbers as
    // given (an empty one, or one with a blank inside it, since DOS
    // splits the tail at blanks): the DOS runners skip the row.
    bool dos_can_pass = true;
};

constexpr bool not_on_dos = false;

std::ostream &operator<<(std::ostream &out, const refusal_case &c);

const std::vector<refusal_case> &refusal_cases();
run_input input_of(const refusal_case &c); // the missing files still to be removed

// A conf that cannot be made stops the run before anything is written
// for it; the confs before it stay made.
struct unmakeable_case {
    const char *name;
    bytes template_path;
    std::string start;
    std::string out; // after the banner
    int made;        // how many confs were made first
};

std::ostream &operator<<(std::ostream &out, const unmakeable_case &c);

// Three names from template 5 whose path is the row's.
const std::vector<unmakeable_case> &unmakeable_cases();
run_input input_of(const unmakeable_case &c);

#endif
