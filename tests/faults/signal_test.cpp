// Signals whose default would end a run without a word. The launcher
// starts the tool with SIGPIPE and SIGXFSZ at their defaults, so these
// pass only because the tool ignores both itself.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "fault_fixture.hpp"
#include "tool_launch.hpp"

namespace {

class tool_signals : public fault_test {};

// As `vantoris ... | head -c 14`: the reader takes the banner and goes.
// The pipe holds one 4 KiB block, so the tool's next block waits for the
// reader and then meets a closed pipe. Output failures are not reported:
// every conf is made and the exit status is 0.
TEST_F(tool_signals, closed_pipe_on_standard_output_makes_every_conf)
{
    std::vector<std::string> names = conf_names(5000);
    write_bytes(list_path, list_text(names));
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    ASSERT_EQ(fcntl(ends[1], F_SETPIPE_SZ, 4096), 4096);

    tool_launch launch;
    launch.args = args(list_path);
    launch.out_fd = ends[1];
    launch.err_path = dir + "/err";
    pid_t pid = start_tool(launch);
    close(ends[1]);
    std::string head(14, '\0');
    std::size_t got = 0;
    for (ssize_t n = 1; got < head.size() && n > 0; got += static_cast<std::size_t>(n))
        n = read(ends[0], &head[got], head.size() - got);
    close(ends[0]);
    int status = wait_tool(pid);

    EXPECT_EQ(head, banner);
    EXPECT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << "ended by SIGPIPE";
    EXPECT_EQ(exit_status_of(status), 0);
    EXPECT_EQ(read_bytes(launch.err_path), "");
    EXPECT_TRUE(files_now().data == after(names, 5000).data) << "conf data file";
    EXPECT_TRUE(files_now().ext == after(names, 5000).ext) << "conf extension file";
}

// A record that starts past the file size limit (`ulimit -f`): its
// write fails at once, and being the run's first it leaves both files
// as they were.
TEST_F(tool_signals, record_past_the_file_size_limit_is_unable_to_write)
{
    write_bytes(list_path, list_text(conf_names(2)));
    tool_launch launch;
    launch.args = {data_path, ext_path, list_path, "5", "100"};
    launch.out_path = dir + "/out";
    launch.err_path = dir + "/err";
    launch.file_size_limit = before.data.size(); // conf 100 starts at 54,802
    int status = wait_tool(start_tool(launch));

    EXPECT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "ended by SIGXFSZ";
    EXPECT_EQ(exit_status_of(status), 1);
    EXPECT_EQ(read_bytes(launch.out_path), banner + "100 Unable to write " + data_path);
    EXPECT_EQ(read_bytes(launch.err_path), "");
    expect_files(before);
}

} // namespace
