// The dry run as a real process: each exit status, what goes to which
// output, and both files unchanged afterwards.
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/case_name.hpp"
#include "support/conf_fixture.hpp"
#include "support/process.hpp"
#include "support/run_cases.hpp"

namespace {

struct plan_process_case {
    const char *name;
    std::string start;
    std::size_t argument_count;
    int exit_status;
    std::string out; // whole, or a line it must hold when part is set
    bool part;
    std::string err;
};

std::ostream &operator<<(std::ostream &out, const plan_process_case &c)
{
    return out << c.name;
}

const char usage[] = "usage: vantoris-plan cnames.@@@ cnames.add conflist templateconf startconf\n";

// Template conf 5 of ten_confs, the list ALPHA and BETA.
const plan_process_case plan_process_cases[] = {
    {"clean_is_0", "10", 5, 0,
     "   conf  name                                      path                              today\n"
     "     10  ALPHA                                     C:\\CONFS\\10                       new\n"
     "     11  BETA                                      C:\\CONFS\\11                       new\n"
     "confs made: 2 (10 to 11)\noverwritten: none\ngap confs: none\n"
     "{data} grows from 5482 to 6578 bytes\n{ext} grows from 2560 to 3072 bytes\n",
     false, ""},
    {"overwriting_is_3", "9", 5, 3, "overwritten: 1 (9)\n", true, ""},
    {"gap_is_3", "12", 5, 3, "gap confs: 2 (10 to 11)\n", true, ""},
    {"refused_is_1", "99999999999", 5, 1, "Invalid conf number 99999999999\n", false, ""},
    {"usage_is_2", "10", 4, 2, "", false, usage},
};

std::string host_text(const std::string &text)
{
    std::string printed;
    for (char c : text)
        printed += c == '\n' ? std::string(tool_line_end) : std::string(1, c);
    return printed;
}

class plan_process : public conf_fixture, public testing::WithParamInterface<plan_process_case> {};

TEST_P(plan_process, exits_with_its_status_and_writes_nothing)
{
    const plan_process_case &c = GetParam();
    conf_files before = ten_confs();
    lay_out(before, "ALPHA\r\nBETA\r\n");
    std::vector<std::string> args = {data_path, ext_path, list_path, "5", c.start};
    args.resize(c.argument_count);

    process_result result = run_program(plan_path, args);
    std::string out = c.out;
    for (const auto &[mark, path] :
         {std::pair{"{data}", data_path}, std::pair{"{ext}", ext_path}}) {
        std::size_t at = out.find(mark);
        if (at != std::string::npos)
            out.replace(at, std::strlen(mark), path);
    }
    EXPECT_EQ(result.exit_status, c.exit_status);
    if (c.part) {
        EXPECT_NE(result.out.find(host_text(out)), std::string::npos) << result.out;
    } else {
        EXPECT_EQ(result.out, host_text(out));
    }
    EXPECT_EQ(result.err, host_text(c.err));
    expect_files(before);
}

INSTANTIATE_TEST_SUITE_P(plan, plan_process, testing::ValuesIn(plan_process_cases), case_name());

} // namespace
