// The dry run on files an ordinary user may read but not write: the tool
// opens all three for writing too and refuses such a file, so the dry
// run, which reads through read-only handles, refuses it with the tool's
// message; the controls show that a file the user may write is looked at.
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <sys/stat.h>
#include <utility>

#include "fault_fixture.hpp"
#include "support/case_name.hpp"
#include "support/process.hpp"
#include "tool_launch.hpp"

namespace {

struct plan_mode {
    const char *name;
    int argument; // the file made read-only: 0 data, 1 extension, 2 list; -1 none
};

std::ostream &operator<<(std::ostream &out, const plan_mode &c)
{
    return out << c.name;
}

const plan_mode plan_modes[] = {
    {"read_only_data_file_is_refused", 0},
    {"read_only_ext_file_is_refused", 1},
    {"read_only_list_is_refused", 2},
    {"writable_files_are_looked_at", -1},
};

class plan_permission : public fault_test, public testing::WithParamInterface<plan_mode> {};

TEST_P(plan_permission, follows_what_the_tool_would_open)
{
    const plan_mode &c = GetParam();
    write_bytes(list_path, list_text(conf_names(2)));
    std::vector<std::string> paths = {data_path, ext_path, list_path};
    for (std::size_t i = 0; i < paths.size(); i++)
        ASSERT_EQ(chmod(paths[i].c_str(), static_cast<int>(i) == c.argument ? 0444 : 0666), 0);

    tool_launch launch;
    launch.tool = run_by_anyone(plan_path);
    launch.args = args(list_path);
    launch.out_path = dir + "/out";
    launch.err_path = dir + "/err";
    launch.ordinary_user = true;
    int status = wait_tool(start_tool(launch));

    std::string out = read_bytes(launch.out_path);
    if (c.argument >= 0) {
        EXPECT_EQ(exit_status_of(status), 1);
        // The tool's message, then the host's reason on a line of its own.
        EXPECT_EQ(out, "Unable to open " + paths[static_cast<std::size_t>(c.argument)] +
                           "\nreason: it may be read but not written: read-only, no "
                           "permission, or in use\nverdict: refused: the run would write "
                           "nothing\n");
    } else {
        EXPECT_EQ(exit_status_of(status), 0);
        EXPECT_NE(out.find("confs made: 2 (10 to 11)\n"), std::string::npos) << out;
    }
    EXPECT_EQ(read_bytes(launch.err_path), "");
    expect_files(before);
}

INSTANTIATE_TEST_SUITE_P(faults, plan_permission, testing::ValuesIn(plan_modes), case_name());

class plan_files : public fault_test {
protected:
    // The dry run on args, its output to out_path; gives its exit status.
    int plan(const std::vector<std::string> &plan_args, const std::string &out_path)
    {
        tool_launch launch;
        launch.tool = plan_path;
        launch.args = plan_args;
        launch.out_path = out_path;
        launch.err_path = dir + "/err";
        return exit_status_of(wait_tool(start_tool(launch)));
    }
};

// A listing that does not reach its reader is the dry run's own trouble,
// never a clean run: /dev/full fails every write, as a full disk does.
TEST_F(plan_files, says_when_the_listing_cannot_be_written)
{
    write_bytes(list_path, list_text(conf_names(2)));
    EXPECT_EQ(plan(args(list_path), "/dev/full"), 2);
    EXPECT_EQ(read_bytes(dir + "/err"), "vantoris-plan: cannot write the listing\n");
    expect_files(before);
}

// The host's reason, under the tool's message, for each file the tool
// cannot open: missing, a folder, a device.
TEST_F(plan_files, gives_the_reason_a_file_cannot_be_opened)
{
    write_bytes(list_path, list_text(conf_names(2)));
    std::string folder = dir + "/folder";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const std::string missing = "reason: not found, or this user may not read it\n";
    const std::string a_folder = "reason: a folder, not a file\n";
    const struct {
        std::size_t argument;
        std::string path;
        std::string reason;
    } cases[] = {
        {0, dir + "/missing", missing},
        {1, folder, a_folder},
        {0, "/dev/null", "reason: not a regular file but a folder, a device or a pipe\n"},
        {2, dir + "/missing", missing},
        {2, folder, a_folder},
    };
    for (const auto &c : cases) {
        std::vector<std::string> plan_args = args(list_path);
        plan_args[c.argument] = c.path;
        EXPECT_EQ(plan(plan_args, dir + "/out"), 1);
        EXPECT_EQ(read_bytes(dir + "/out"), "Unable to open " + c.path + "\n" + c.reason +
                                                "verdict: refused: the run would write nothing\n");
    }
    expect_files(before);
}

// A device as the list (a pipe or a FIFO alike is no regular file): the
// dry run reads it up, and says that the run then gets only what is
// left; /dev/null makes no conf either.
TEST_F(plan_files, warns_of_a_device_as_the_list)
{
    EXPECT_EQ(plan(args("/dev/null"), dir + "/out"), 3);
    std::string out = read_bytes(dir + "/out");
    EXPECT_NE(out.find("warning: the list makes no conf\n"), std::string::npos) << out;
    EXPECT_NE(out.find("warning: the list is a pipe or a device, not a file\n"
                       "  the dry run used it up, so a run reads only what is left: use a file\n"),
              std::string::npos)
        << out;
    expect_files(before);
}

} // namespace
