// The conf viewer on files it may only read, and on things that are not
// files of records: it lists read-only files as an ordinary user, and
// refuses a directory or a FIFO at once instead of blocking on it; and a
// listing that cannot be written does not pass for one.
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fault_fixture.hpp"
#include "support/process.hpp"
#include "tool_launch.hpp"

namespace {

class show_files : public fault_test {
protected:
    void SetUp() override
    {
        fault_test::SetUp();
        ASSERT_FALSE(show_path.empty()) << "run the tests with --show=PATH";
    }

    // Runs the viewer on the two files, its listing to out (out in the
    // scratch folder when empty); gives its exit status.
    int show(const tool_launch &base, const std::string &data, const std::string &ext,
             const std::string &out = "")
    {
        tool_launch launch = base;
        if (launch.tool.empty())
            launch.tool = show_path;
        launch.args = {data, ext};
        launch.out_path = out.empty() ? dir + "/out" : out;
        launch.err_path = dir + "/err";
        return exit_status_of(wait_tool(start_tool(launch), std::chrono::seconds(30)));
    }
};

// Run as an ordinary user, since root may write any file: an open that
// asked for write access would be refused.
TEST_F(show_files, lists_files_the_user_may_only_read)
{
    ASSERT_EQ(show({}, data_path, ext_path), 0);
    std::string listing = read_bytes(dir + "/out");
    ASSERT_NE(listing.find("record length 548, 10 confs"), std::string::npos) << listing;

    ASSERT_EQ(chmod(data_path.c_str(), 0444), 0);
    ASSERT_EQ(chmod(ext_path.c_str(), 0444), 0);
    tool_launch launch;
    launch.tool = run_by_anyone(show_path);
    launch.ordinary_user = true;
    EXPECT_EQ(show(launch, data_path, ext_path), 0);
    EXPECT_EQ(read_bytes(dir + "/out"), listing);
    EXPECT_EQ(read_bytes(dir + "/err"), "");
    expect_files(before);
}

TEST_F(show_files, refuses_what_is_not_a_regular_file)
{
    std::string folder = dir + "/folder";
    std::string fifo_path = dir + "/fifo";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    ASSERT_EQ(mkfifo(fifo_path.c_str(), 0600), 0);
    // Held open for writing, so that opening it for reading does not
    // wait for a writer; the viewer must not read it either.
    int fifo = open(fifo_path.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fifo, 0);
    ASSERT_EQ(write(fifo, "\x24\x02", 2), 2);

    const std::pair<std::string, std::string> runs[] = {
        {folder, ext_path}, {data_path, folder}, {fifo_path, ext_path}, {data_path, fifo_path}};
    for (const auto &run : runs) {
        std::string odd = run.first == data_path ? run.second : run.first;
        EXPECT_EQ(show({}, run.first, run.second), 1) << odd;
        EXPECT_EQ(read_bytes(dir + "/out"), "") << odd;
        EXPECT_EQ(read_bytes(dir + "/err"), "vantoris-show: " + odd + " is not a regular file\n");
    }
    char left[2];
    EXPECT_EQ(read(fifo, left, 2), 2) << "the viewer read from the FIFO";
    close(fifo);
    expect_files(before);
}

TEST_F(show_files, says_when_the_listing_cannot_be_written)
{
    // Every write to /dev/full fails with ENOSPC, as on a full disk.
    EXPECT_EQ(show({}, data_path, ext_path, "/dev/full"), 1);
    EXPECT_EQ(read_bytes(dir + "/err"), "vantoris-show: cannot write the listing\n");
}

} // namespace
