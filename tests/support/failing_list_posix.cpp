#include "support/failing_list.hpp"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/launch.hpp"
#include "support/scratch.hpp"
#include "support/terminal.hpp"

namespace {

// The process sleeps in a system call whose first argument is a
// descriptor of path. Linux shows a sleeping process's call and its
// arguments in /proc/PID/syscall, "running" while it runs.
bool waits_on(pid_t pid, const std::string &path)
{
    std::string proc = "/proc/" + std::to_string(pid);
    std::ifstream in(proc + "/syscall");
    std::string number, first;
    if (!(in >> number >> first) || number == "running" || first.compare(0, 2, "0x") != 0)
        return false;
    std::string link = proc + "/fd/" + std::to_string(std::stoull(first, nullptr, 16));
    char target[PATH_MAX];
    ssize_t size = readlink(link.c_str(), target, sizeof target);
    return size > 0 && std::string(target, static_cast<std::size_t>(size)) == path;
}

// The master's data reaches the slave's input queue a little later, from
// a kernel worker. Once all of it is there, the tool's first read of the
// slave hands it out at once (raw mode), and never waits.
bool data_reached_slave(const std::string &slave_path, std::size_t size)
{
    int slave = open(slave_path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    int queued = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (slave >= 0 && std::chrono::steady_clock::now() < end) {
        pollfd ready = {slave, POLLIN, 0};
        poll(&ready, 1, 100); // flushes the worker's queue into the slave's
        if (ioctl(slave, FIONREAD, &queued) == 0 && static_cast<std::size_t>(queued) == size)
            break;
    }
    if (slave >= 0)
        close(slave);
    return static_cast<std::size_t>(queued) == size;
}

} // namespace

bool run_tool_on_failing_list(std::vector<std::string> args, std::size_t list_at,
                              const std::string &data, process_result *result,
                              std::string *list_path)
{
    if (!file_exists("/proc/self/syscall"))
        return false;
    terminal term = open_terminal();
    if (write(term.master, data.data(), data.size()) != static_cast<ssize_t>(data.size()) ||
        !data_reached_slave(term.slave_path, data.size())) {
        close(term.master);
        return false;
    }
    *list_path = term.slave_path;
    args[list_at] = term.slave_path;
    std::string dir = make_scratch_dir();
    launch_options options = captured_launch(args, dir);
    pid_t pid = launch_tool(options);

    // Nothing else makes the tool wait: once it sleeps in a read of the
    // terminal, it has taken the data and asks for more. Closing the master
    // then fails that read; a read begun after the close would see the end.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    pid_t ended = 0;
    while (!waits_on(pid, term.slave_path) && std::chrono::steady_clock::now() < end &&
           (ended = waitpid(pid, &status, WNOHANG)) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    close(term.master);
    if (ended != pid)
        status = wait_tool(pid, std::chrono::seconds(60));
    *result = captured_result(options, status, dir);
    return true;
}
