// The built tool as a real process: exact standard output, nothing on
// standard error, the exit status, and the files afterwards.
#include <gtest/gtest.h>
#include <string>

#include "core/messages.hpp"
#include "support/case_name.hpp"
#include "support/conf_fixture.hpp"
#include "support/failing_list.hpp"
#include "support/process.hpp"
#include "support/run_cases.hpp"
#include "support/scratch.hpp"

namespace {

const std::string banner = std::string(banner_line) + tool_line_end;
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

// Each template path row as a real process, which .ci/faults runs under
// memcheck: a path field that its text fills, with no NUL of its own,
// is read without a byte beyond it.
class path_process : public conf_fixture, public testing::WithParamInterface<path_case> {};

TEST_P(path_process, gives_each_new_conf_its_path)
{
    ASSERT_FALSE(tool_path.empty()) << "run the tests with --tool=PATH";
    const path_case &c = GetParam();
    run_input input = input_of(c);
    lay_out(input.files, input.list);

    process_result result =
        run_tool({data_path, ext_path, list_path, input.template_conf, input.start});
    std::int64_t first = std::stoll(c.start);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.out, banner + std::to_string(first) + " " + std::to_string(first + 1) + " ");
    EXPECT_EQ(result.err, "");
    conf_files expected = input.files;
    expect_conf(&expected, input.files, 5, first, "A", c.paths[0]);
    expect_conf(&expected, input.files, 5, first + 1, "B", c.paths[1]);
    expect_files(expected);
}

INSTANTIATE_TEST_SUITE_P(process, path_process, testing::ValuesIn(path_cases()), case_name());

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

// A standard descriptor that the parent closed is given to no file of
// the run. 3,000 names print some 15 KB of progress, which fills the
// output buffer several times: with each combination of the three
// closed, the files come out byte for byte as with all three open.
TEST_F(tool_process, closed_standard_descriptors_reach_no_file)
{
    bytes list;
    for (int i = 0; i < 3000; i++)
        list += "NAME" + std::to_string(i) + "\r\n";
    const std::vector<std::string> args = {data_path, ext_path, list_path, "5", "12"};
    lay_out(before, list);
    process_result all_open = run_tool(args);
    ASSERT_EQ(all_open.exit_status, 0);
    ASSERT_EQ(all_open.out.substr(all_open.out.size() - 10), "3010 3011 ");
    const conf_files made = {read_bytes(data_path), read_bytes(ext_path)};

    for (unsigned closed = 1; closed < 8; closed++) {
        // valgrind, as a launcher, cannot start without standard error.
        if ((closed & 4) != 0 && !launcher_words().empty())
            continue;
        SCOPED_TRACE("closed: input " + std::to_string(closed & 1) + ", output " +
                     std::to_string(closed >> 1 & 1) + ", error " + std::to_string(closed >> 2));
        lay_out(before, list);
        process_result result = run_tool(args, closed);
        EXPECT_EQ(result.exit_status, 0);
        EXPECT_EQ(result.err, "");
        // Compared whole but not printed: 15 KB of output, 1.6 MB of data file.
        EXPECT_TRUE(result.out == ((closed & 2) != 0 ? "" : all_open.out)) << "output";
        EXPECT_TRUE(read_bytes(data_path) == made.data) << "conf data file";
        EXPECT_TRUE(read_bytes(ext_path) == made.ext) << "conf extension file";
    }
}

// The viewer starts the same way: with standard output closed its
// listing goes to the null device, and it ends with 0, not with
// "cannot write the listing".
TEST_F(tool_process, viewer_with_output_closed_lists_to_the_null_device)
{
    ASSERT_EQ(run_program(show_path, {data_path, ext_path}).exit_status, 0);
    for (unsigned closed : {2u, 3u}) {
        SCOPED_TRACE("closed: " + std::to_string(closed));
        process_result result = run_program(show_path, {data_path, ext_path}, closed);
        EXPECT_EQ(result.exit_status, 0);
        EXPECT_EQ(result.err, "");
    }
    expect_unchanged();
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
