// Where the list and standard input come from: a pipe or a FIFO as the
// conf list, which must end when its writer closes it (and a FIFO's
// reader waits for its first writer), and no standard input at all, so
// that the first file the tool opens gets descriptor 0.
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

#include "fault_fixture.hpp"
#include "support/case_name.hpp"
#include "support/process.hpp"
#include "tool_launch.hpp"

namespace {

namespace fs = std::filesystem;

enum class pipe_kind { named_fifo, standard_input };

struct pipe_list {
    const char *name;
    pipe_kind kind;
    const char *list;    // the list argument; empty for the FIFO's own path
    bool writer_running; // the writer closes only after the tool made confs
};

std::ostream &operator<<(std::ostream &out, const pipe_list &c)
{
    return out << c.name;
}

const pipe_list pipe_lists[] = {
    {"fifo_written_before_the_start", pipe_kind::named_fifo, "", false},
    {"fifo_written_while_it_runs", pipe_kind::named_fifo, "", true},
    {"dev_stdin_written_before_the_start", pipe_kind::standard_input, "/dev/stdin", false},
    {"dev_fd_0_written_while_it_runs", pipe_kind::standard_input, "/dev/fd/0", true},
};

class list_from_a_pipe : public fault_test, public testing::WithParamInterface<pipe_list> {};

// The list ends when its writer closes it, as the same bytes in a file
// end, with no Ctrl-Z: the tool holds no write end of the pipe itself.
TEST_P(list_from_a_pipe, ends_when_the_writer_closes_it)
{
    const pipe_list &c = GetParam();
    std::vector<std::string> names = conf_names(3);
    std::string first_two = list_text({names[0], names[1]});
    std::string last = list_text({names[2]});
    tool_launch launch;
    launch.out_path = dir + "/out";
    launch.err_path = dir + "/err";

    int keeper = -1; // the test's read end, which keeps the FIFO's data
    int writer = -1;
    if (c.kind == pipe_kind::named_fifo) {
        ASSERT_EQ(mkfifo(list_path.c_str(), 0600), 0);
        keeper = open(list_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer = open(list_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        launch.args = args(list_path);
    } else {
        int ends[2];
        ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
        keeper = ends[0];
        writer = ends[1];
        launch.in_fd = ends[0];
        launch.args = args(c.list);
    }
    ASSERT_GE(keeper, 0);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, first_two.data(), first_two.size()),
              static_cast<ssize_t>(first_two.size()));
    if (!c.writer_running) {
        ASSERT_EQ(write(writer, last.data(), last.size()), static_cast<ssize_t>(last.size()));
        close(writer);
    }
    pid_t pid = start_tool(launch);
    if (c.kind == pipe_kind::standard_input) {
        close(keeper); // the tool's standard input holds it now
        keeper = -1;
    }
    bool made_two = true;
    if (c.writer_running) {
        conf_files two = after(names, 2);
        made_two = wait_until([&] { return files_now().ext.size() >= two.ext.size(); });
        EXPECT_EQ(write(writer, last.data(), last.size()), static_cast<ssize_t>(last.size()));
        close(writer);
    }
    int status = wait_tool(pid, std::chrono::seconds(20));
    if (keeper >= 0)
        close(keeper);
    EXPECT_TRUE(made_two) << "the first two confs were not made";

    EXPECT_EQ(exit_status_of(status), 0) << "-1: the list never ended and the tool was killed";
    EXPECT_EQ(read_bytes(launch.out_path), banner + "10 11 12 ");
    EXPECT_EQ(read_bytes(launch.err_path), "");
    expect_files(after(names, 3));
}

INSTANTIATE_TEST_SUITE_P(faults, list_from_a_pipe, testing::ValuesIn(pipe_lists), case_name());

// Lists and standard input of other kinds.
class tool_input : public fault_test {};

// The tool holds path open once, for reading only and without waiting,
// and sleeps in a system call: it waits for the writer of a FIFO.
bool waits_for_a_writer(pid_t pid, const std::string &path)
{
    std::string proc = "/proc/" + std::to_string(pid);
    std::ifstream call(proc + "/syscall");
    std::string state;
    if (!(call >> state) || state == "running")
        return false;
    int held = 0;
    bool without_waiting = false;
    std::error_code failed;
    for (const auto &entry : fs::directory_iterator(proc + "/fd", failed)) {
        std::error_code gone;
        if (fs::read_symlink(entry.path(), gone) != path)
            continue;
        held++;
        std::ifstream info(proc + "/fdinfo/" + entry.path().filename().string());
        for (std::string key, value; info >> key >> value;)
            if (key == "flags:")
                without_waiting = (std::stoul(value, nullptr, 8) & O_NONBLOCK) != 0;
    }
    return held == 1 && without_waiting;
}

// A FIFO that nobody writes yet: the tool waits for a writer, as any
// reader of a FIFO does, and takes the list from the first to come.
TEST_F(tool_input, fifo_list_waits_for_its_first_writer)
{
    std::vector<std::string> names = conf_names(2);
    std::string text = list_text(names);
    ASSERT_EQ(mkfifo(list_path.c_str(), 0600), 0);
    tool_launch launch;
    launch.args = args(list_path);
    launch.out_path = dir + "/out";
    launch.err_path = dir + "/err";
    pid_t pid = start_tool(launch);

    bool waited =
        wait_until([&] { return waits_for_a_writer(pid, list_path); }, std::chrono::seconds(20));
    int writer = -1; // ENXIO until a reader holds the FIFO
    wait_until(
        [&] { return (writer = open(list_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) >= 0; },
        std::chrono::seconds(20));
    if (writer >= 0) {
        EXPECT_EQ(write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        close(writer);
    }
    int status = wait_tool(pid, std::chrono::seconds(20));
    EXPECT_TRUE(waited) << "the tool did not wait for a writer";
    EXPECT_EQ(exit_status_of(status), 0);
    EXPECT_EQ(read_bytes(launch.out_path), banner + "10 11 ");
    EXPECT_EQ(read_bytes(launch.err_path), "");
    expect_files(after(names, 2));
}

// Descriptor 0 is a valid descriptor like any other: with standard input
// closed the conf data file gets it.
TEST_F(tool_input, runs_with_standard_input_closed)
{
    std::vector<std::string> names = conf_names(2);
    write_bytes(list_path, list_text(names));
    tool_launch launch;
    launch.args = args(list_path);
    launch.out_path = dir + "/out";
    launch.err_path = dir + "/err";
    launch.closed = 1u << 0;

    int status = wait_tool(start_tool(launch), std::chrono::seconds(30));
    EXPECT_EQ(exit_status_of(status), 0);
    EXPECT_EQ(read_bytes(launch.out_path), banner + "10 11 ");
    EXPECT_EQ(read_bytes(launch.err_path), "");
    expect_files(after(names, 2));
}

} // namespace
