// Files the tool must refuse before it writes anything: a FIFO or a
// device as a record file, which would take the records and keep
// nothing, a directory as any of the three files, a list the user may
// read but not write.
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

#include "fault_fixture.hpp"
#include "support/case_name.hpp"
#include "support/process.hpp"
#include "tool_launch.hpp"

namespace {

enum class odd_kind { fifo, directory, device };

struct unusable_file {
    const char *name;
    int argument; // 0: conf data file, 1: extension file, 2: conf list
    odd_kind kind;
    const char *device; // the device's path, for odd_kind::device
};

std::ostream &operator<<(std::ostream &out, const unusable_file &c)
{
    return out << c.name;
}

const unusable_file unusable_files[] = {
    {"fifo_as_data_file", 0, odd_kind::fifo, nullptr},
    {"fifo_as_ext_file", 1, odd_kind::fifo, nullptr},
    {"zero_device_as_data_file", 0, odd_kind::device, "/dev/zero"},
    {"zero_device_as_ext_file", 1, odd_kind::device, "/dev/zero"},
    {"null_device_as_ext_file", 1, odd_kind::device, "/dev/null"},
    {"directory_as_data_file", 0, odd_kind::directory, nullptr},
    {"directory_as_ext_file", 1, odd_kind::directory, nullptr},
    {"directory_as_list", 2, odd_kind::directory, nullptr},
};

class unusable : public fault_test, public testing::WithParamInterface<unusable_file> {};

TEST_P(unusable, is_refused_with_nothing_written)
{
    const unusable_file &c = GetParam();
    write_bytes(list_path, list_text(conf_names(3)));
    std::string odd = c.kind == odd_kind::device ? c.device : dir + "/odd";
    std::vector<std::string> arguments = args(list_path);
    arguments[static_cast<std::size_t>(c.argument)] = odd;

    int fifo = -1;
    if (c.kind == odd_kind::fifo) {
        ASSERT_EQ(mkfifo(odd.c_str(), 0600), 0);
        fifo = open(odd.c_str(), O_RDWR | O_NONBLOCK);
        ASSERT_GE(fifo, 0);
    } else if (c.kind == odd_kind::directory) {
        ASSERT_TRUE(std::filesystem::create_directory(odd));
    }

    tool_launch launch;
    launch.args = arguments;
    launch.out_path = dir + "/out";
    launch.err_path = dir + "/err";
    int status = wait_tool(start_tool(launch), std::chrono::seconds(30));
    EXPECT_EQ(exit_status_of(status), 1) << "-1: the tool blocked and was killed";
    EXPECT_EQ(read_bytes(launch.out_path), banner + "Unable to open " + odd);
    EXPECT_EQ(read_bytes(launch.err_path), "");
    expect_files(before);
    if (fifo >= 0) {
        char left;
        EXPECT_EQ(read(fifo, &left, 1), -1) << "the tool wrote into the FIFO";
        close(fifo);
    }
}

INSTANTIATE_TEST_SUITE_P(faults, unusable, testing::ValuesIn(unusable_files), case_name());

// Run as an ordinary user, since root may write any file. The writable
// list shows that the user can run the tool on these files at all.
struct list_mode {
    const char *name;
    mode_t mode;
    bool refused;
};

std::ostream &operator<<(std::ostream &out, const list_mode &c)
{
    return out << c.name;
}

const list_mode list_modes[] = {
    {"read_only_list_is_refused", 0444, true},
    {"writable_list_is_used", 0666, false},
};

class list_permission : public fault_test, public testing::WithParamInterface<list_mode> {};

TEST_P(list_permission, decides_whether_the_list_opens)
{
    const list_mode &c = GetParam();
    std::vector<std::string> names = conf_names(2);
    write_bytes(list_path, list_text(names));
    // The user must reach the folder, the tool and both record files.
    std::string tool = run_by_anyone(tool_path);
    ASSERT_EQ(chmod(data_path.c_str(), 0666), 0);
    ASSERT_EQ(chmod(ext_path.c_str(), 0666), 0);
    ASSERT_EQ(chmod(list_path.c_str(), c.mode), 0);

    tool_launch launch;
    launch.tool = tool;
    launch.args = args(list_path);
    launch.out_path = dir + "/out";
    launch.err_path = dir + "/err";
    launch.ordinary_user = true;
    int status = wait_tool(start_tool(launch));

    if (c.refused) {
        EXPECT_EQ(exit_status_of(status), 1);
        EXPECT_EQ(read_bytes(launch.out_path), banner + "Unable to open " + list_path);
        expect_files(before);
    } else {
        EXPECT_EQ(exit_status_of(status), 0);
        EXPECT_EQ(read_bytes(launch.out_path), banner + "10 11 ");
        expect_files(after(names, 2));
    }
    EXPECT_EQ(read_bytes(launch.err_path), "");
}

INSTANTIATE_TEST_SUITE_P(faults, list_permission, testing::ValuesIn(list_modes), case_name());

} // namespace
