// The dry run on files an ordinary user may read but not write: the tool
// opens all three for writing too and refuses such a file, so the dry
// run, which reads through read-only handles, refuses it with the tool's
// message; the controls show that a file the user may write is looked at.
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>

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

} // namespace
