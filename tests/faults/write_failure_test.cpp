// A write that fails part way through a list, by the file size limit:
// the run stops with "Unable to write" naming that file, exit status 1,
// and the confs before stay complete. One limit holds for both files and
// a conf record always ends further into its file than its extension
// record, so for the extension file the limit is lowered from outside,
// with the tool stopped at that write.
#include <gtest/gtest.h>
#include <ostream>

#include "fault_fixture.hpp"
#include "support/case_name.hpp"
#include "tool_launch.hpp"

namespace {

struct write_failure {
    const char *name;
    bool in_ext;        // the extension file's write fails, not the data file's
    std::size_t fitted; // bytes of conf 12's record below the limit
};

std::ostream &operator<<(std::ostream &out, const write_failure &c)
{
    return out << c.name;
}

const write_failure write_failures[] = {
    {"data_file_short_write", false, 100},
    {"data_file_write_refused", false, 0},
    {"ext_file_short_write", true, 100},
    {"ext_file_write_refused", true, 0},
};

class write_fails : public fault_test, public testing::WithParamInterface<write_failure> {};

TEST_P(write_fails, stops_with_unable_to_write_and_keeps_earlier_confs)
{
    const write_failure &c = GetParam();
    std::vector<std::string> names = conf_names(5);
    write_bytes(list_path, list_text(names));
    // Conf 12, the third new conf: conf record at 2 + 12 * 548, extension
    // record at 12 * 256, both at the ends of their files.
    const std::size_t data_at = 2 + std::size_t{12} * 548;
    const std::size_t ext_at = std::size_t{12} * 256;

    tool_launch launch;
    launch.args = args(list_path);
    launch.out_path = dir + "/out";
    launch.err_path = dir + "/err";
    if (c.in_ext)
        launch.traced = true;
    else
        launch.file_size_limit = data_at + c.fitted;
    pid_t pid = start_tool(launch);
    bool limited = !c.in_ext || limit_file_size_at_write(pid, 256, 3, ext_at + c.fitted);
    int status = wait_tool(pid);
    ASSERT_TRUE(limited) << "cannot trace the tool, or it made no third extension record write";

    EXPECT_EQ(exit_status_of(status), 1);
    EXPECT_EQ(read_bytes(launch.out_path),
              banner + "10 11 12 Unable to write " + (c.in_ext ? ext_path : data_path));
    EXPECT_EQ(read_bytes(launch.err_path), "");
    // Confs 10 and 11 complete; of conf 12 what fitted of the record whose
    // write failed, and its extension record only when its conf record was
    // written whole.
    conf_files two = after(names, 2);
    conf_files three = after(names, 3);
    conf_files now = files_now();
    if (c.in_ext) {
        EXPECT_EQ(now.data, three.data);
        EXPECT_EQ(now.ext, three.ext.substr(0, ext_at + c.fitted));
    } else {
        EXPECT_EQ(now.data, three.data.substr(0, data_at + c.fitted));
        EXPECT_EQ(now.ext, two.ext);
    }
}

INSTANTIATE_TEST_SUITE_P(faults, write_fails, testing::ValuesIn(write_failures), case_name());

} // namespace
