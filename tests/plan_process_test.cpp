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
    // With 1, start is passed alone, so that it can hold an option such as --help.
    std::size_t argument_count;
    int exit_status;
    std::string out; // whole, or a line it must hold when part is set
    bool part;
    std::string err;
};

// gtest prints a parameter through this, so a failure shows the row's name instead of raw bytes.
std::ostream &operator<<(std::ostream &out, const plan_process_case &c)
{
    return out << c.name;
}

// Expected on standard error with status 2 when an argument is lacking, but on standard output
// with status 0 when help is asked for.
const char usage[] = "usage: vantoris-plan cnames.@@@ cnames.add conflist templateconf startconf\n";

// Template conf 5 of ten_confs, the list ALPHA and BETA.
const plan_process_case plan_process_cases[] = {
    {"clean_is_0", "10", 5, 0,
     "   conf  today      name                                      path\n"
     "     10  new        ALPHA                                     C:\\CONFS\\10\n"
     "     11  new        BETA                                      C:\\CONFS\\11\n"
     "confs made: 2 (10 to 11)\nnew confs: 2 (10 to 11)\ngap confs filled: none\n"
     "overwritten: none\nheld in part: none\ngap confs left: none\n"
     "conf data file grows from 5482 to 6578 bytes\n"
     "extension file grows from 2560 to 3072 bytes\n"
     "verdict: clean: nothing overwritten, nothing to warn of\n",
     false, ""},
    {"overwriting_is_3", "9", 5, 3, "overwritten: 1 (9)\n", true, ""},
    {"gap_is_3", "12", 5, 3, "gap confs left: 2 (10 to 11)\n", true, ""},
    {"refused_is_1", "99999999999", 5, 1,
     "Invalid conf number 99999999999\nverdict: refused: the run would write nothing\n", false, ""},
    {"stopped_part_way_is_4", "7837530", 5, 4,
     "verdict: stops at conf 7837531 after making 1 conf: the files change\n", true, ""},
    {"usage_is_2", "10", 4, 2, "", false, usage},
    {"help_is_0", "--help", 1, 0, usage, true, ""},
};

// The expected texts are written with bare line feeds; each becomes tool_line_end here, because
// the process's output is compared with the host's own line ends in it.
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
    // Confs 0 to 9 stand, in 2 + 10 * 548 = 5482 bytes of conf data. So a start of 10 appends, 9
    // overwrites one conf, and 12 leaves 10 and 11 as gaps.
    lay_out(before, "ALPHA\r\nBETA\r\n");
    std::vector<std::string> args = {data_path, ext_path, list_path, "5", c.start};
    // Cutting to 4 drops the start conf and so brings on the usage error.
    args.resize(c.argument_count);
    if (c.argument_count == 1)
        args[0] = c.start;

    process_result result = run_program(plan_path, args);
    std::string out = c.out;
    for (const auto &[mark, path] :
         {std::pair{"{data}", data_path}, std::pair{"{ext}", ext_path}}) {
        std::size_t at = out.find(mark);
        if (at != std::string::npos)
            out.replace(at, std::strlen(mark), path);
    }
    EXPECT_EQ(result.exit_status, c.exit_status);
    // A part row needs its text just somewhere in the output and leaves the rest unchecked, so the
    // whole output is shown on a failure.
    if (c.part) {
        EXPECT_NE(result.out.find(host_text(out)), std::string::npos) << result.out;
    } else {
        EXPECT_EQ(result.out, host_text(out));
    }
    EXPECT_EQ(result.err, host_text(c.err));
    // This holds for status 4 too: its verdict that the files change speaks of the real run, not
    // of the dry one.
    expect_files(before);
}

INSTANTIATE_TEST_SUITE_P(plan, plan_process, testing::ValuesIn(plan_process_cases), case_name());

} // namespace
