// The built tool as a real process: exact standard output, nothing on
// standard error, the exit status, and the files afterwards.
#include <gtest/gtest.h>
#include <string>

#include "support/conf_fixture.hpp"
#include "support/failing_list.hpp"
#include "support/process.hpp"
#include "support/scratch.hpp"

namespace {

const std::string banner = std::string("VANTORIS 1.01") + tool_line_end;
const std::string usage =
    std::string("VANTORIS cnames.@@@ cnames.add conflist templateconf startconf") + tool_line_end;

class tool_process : public conf_fixture {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(tool_path.empty()) << "run the tests with --tool=PATH";
        conf_fixture::SetUp();
        before = {conf_data_image(548, 10), ext_image(10)};
        set_template_path(&before.data, 5, "C:\\CONFS\\5");
        lay_out(before, "ALPHA\r\n\r\nBETA\r\n\x1a");
    }

    void expect_unchanged() { expect_files(before); }

    conf_files before;
};

TEST_F(tool_process, makes_the_confs_and_exits_0)
{
    process_result result = run_tool({data_path, ext_path, list_path, "5", "12"});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.out, banner + "12 13 ");
    EXPECT_EQ(result.err, "");
    conf_files expected = before;
    expect_conf(&expected, before, 5, 12, "ALPHA", "C:\\CONFS\\12");
    expect_conf(&expected, before, 5, 13, "BETA", "C:\\CONFS\\13");
    expect_files(expected);
}

TEST_F(tool_process, wrong_argument_count_prints_usage_and_exits_1)
{
    for (std::size_t count : {0u, 4u, 6u}) {
        std::vector<std::string> args(count, data_path);
        process_result result = run_tool(args);
        EXPECT_EQ(result.exit_status, 1);
        EXPECT_EQ(result.out, usage);
        EXPECT_EQ(result.err, "");
    }
    expect_unchanged();
}

TEST_F(tool_process, refusals_exit_1_with_the_message_last_and_no_change)
{
    const std::string missing = dir + "/missing";
    struct refusal {
        std::vector<std::string> args;
        std::string out;
    } refusals[] = {
        {{missing, ext_path, list_path, "5", "12"}, "Unable to open " + missing},
        {{data_path, missing, list_path, "5", "12"}, "Unable to open " + missing},
        {{data_path, ext_path, missing, "5", "12"}, "Unable to open " + missing},
        {{data_path, ext_path, list_path, "10", "12"}, "Unable to read " + data_path},
        {{data_path, ext_path, list_path, "-3", "12"}, "Unable to seek " + data_path},
        {{data_path, ext_path, list_path, "5", "3000000000"}, "Invalid conf number 3000000000"},
        {{data_path, ext_path, list_path, "5", "-7"}, "Unable to make conf -7"},
    };
    for (const refusal &r : refusals) {
        process_result result = run_tool(r.args);
        EXPECT_EQ(result.exit_status, 1);
        EXPECT_EQ(result.out, banner + r.out);
        EXPECT_EQ(result.err, "");
        expect_unchanged();
    }
}

// A list whose very first read fails, and one whose read fails after
// the first block, in the middle of a line.
TEST_F(tool_process, list_read_error_is_reported)
{
    // Reading /proc/self/mem at offset 0 fails with EIO.
    if (!file_exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc/self/mem on this host";
    process_result result = run_tool({data_path, ext_path, "/proc/self/mem", "5", "12"});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out, banner + "Unable to read /proc/self/mem");
    EXPECT_EQ(result.err, "");
    expect_unchanged();
}

TEST_F(tool_process, list_read_error_mid_line_keeps_the_confs_before_it)
{
    process_result result;
    std::string list;
    if (!run_tool_on_failing_list({data_path, ext_path, "", "5", "12"}, 2, "ALPHA\r\nBETA\r\nGAM",
                                  &result, &list))
        GTEST_SKIP() << "no terminal device, or no /proc/PID/syscall, on this host";
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out, banner + "12 13 Unable to read " + list);
    EXPECT_EQ(result.err, "");
    conf_files expected = before; // the part-read GAM makes no conf 14
    expect_conf(&expected, before, 5, 12, "ALPHA", "C:\\CONFS\\12");
    expect_conf(&expected, before, 5, 13, "BETA", "C:\\CONFS\\13");
    expect_files(expected);
}

} // namespace
