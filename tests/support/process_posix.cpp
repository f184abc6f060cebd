// POSIX process runner: fork and exec, both outputs sent to files.
#include "support/process.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/launch.hpp"
#include "support/scratch.hpp"

const char null_device[] = "/dev/null";
const char tool_line_end[] = "\n";

namespace {

// The test program's own descriptors (FIFOs, a lock holder's pipe, the
// other end of a terminal) are not the tool's to inherit.
void close_inherited(long open_max)
{
    if (close_range(3, ~0U, 0) == 0)
        return;
    for (long descriptor = 3; descriptor < open_max; descriptor++)
        close(static_cast<int>(descriptor));
}

// Puts opened on target and closes it, unless it is a standard one
// already (when the test program runs without some of them).
bool move_to(int opened, int target)
{
    if (opened < 0 || dup2(opened, target) < 0)
        return false;
    if (opened > 2)
        close(opened);
    return true;
}

// Everything the child does between fork and exec: system calls only.
[[noreturn]] void become_tool(const launch_options &options, char *const *argv, long open_max)
{
    // Standard input first: the descriptor it comes from is closed next.
    int in = options.in_fd >= 0 ? options.in_fd : open("/dev/null", O_RDONLY);
    if (!move_to(in, 0))
        _exit(126);
    close_inherited(open_max);
    const int made_afresh = O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY;
    if (!move_to(open(options.out_path.c_str(), made_afresh, 0600), 1) ||
        !move_to(open(options.err_path.c_str(), made_afresh, 0600), 2))
        _exit(126);
    if (options.in_closed)
        close(0);
    signal(SIGPIPE, SIG_DFL);
    if (options.before_exec != nullptr && !options.before_exec(options.context))
        _exit(126);
    execvp(argv[0], argv);
    _exit(127);
}

} // namespace

pid_t launch_tool(const launch_options &options)
{
    std::vector<std::string> words = launcher_words();
    words.push_back(options.tool.empty() ? tool_path : options.tool);
    words.insert(words.end(), options.args.begin(), options.args.end());
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    long open_max = sysconf(_SC_OPEN_MAX);

    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("cannot fork");
    if (pid == 0)
        become_tool(options, argv.data(), open_max);
    return pid;
}

int wait_tool(pid_t pid, std::chrono::milliseconds deadline)
{
    auto end = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    for (;;) {
        pid_t got = waitpid(pid, &status, WNOHANG);
        if (got == pid)
            return status;
        if (got < 0 && errno != EINTR)
            return -1; // already waited for elsewhere
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

int exit_status_of(int wait_status)
{
    return wait_status != -1 && WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

int launch_and_wait(const launch_options &options)
{
    pid_t pid = launch_tool(options);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return status;
}

launch_options captured_launch(const std::vector<std::string> &args, const std::string &dir)
{
    launch_options options;
    options.args = args;
    options.out_path = dir + "/stdout";
    options.err_path = dir + "/stderr";
    return options;
}

process_result captured_result(const launch_options &options, int wait_status,
                               const std::string &dir)
{
    process_result result;
    result.exit_status = exit_status_of(wait_status);
    result.out = read_bytes(options.out_path);
    result.err = read_bytes(options.err_path);
    remove_tree(dir);
    return result;
}

process_result run_program(const std::string &program, const std::vector<std::string> &args)
{
    std::string dir = make_scratch_dir();
    launch_options options = captured_launch(args, dir);
    options.tool = program;
    return captured_result(options, launch_and_wait(options), dir);
}
