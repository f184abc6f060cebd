// POSIX process runner: fork and exec, both outputs sent to files.
#include "support/process.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "support/launch.hpp"
#include "support/scratch.hpp"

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
    close_inherited(open_max);
    const int made_afresh = O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY;
    if (!move_to(open("/dev/null", O_RDONLY), 0) ||
        !move_to(open(options.out_path.c_str(), made_afresh, 0600), 1) ||
        !move_to(open(options.err_path.c_str(), made_afresh, 0600), 2))
        _exit(126);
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

int exit_status_of(int wait_status)
{
    return wait_status != -1 && WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

process_result run_program(const std::string &program, const std::vector<std::string> &args)
{
    std::string dir = make_scratch_dir();
    launch_options options;
    options.tool = program;
    options.args = args;
    options.out_path = dir + "/stdout";
    options.err_path = dir + "/stderr";
    pid_t pid = launch_tool(options);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    process_result result;
    result.exit_status = exit_status_of(status);
    result.out = read_bytes(options.out_path);
    result.err = read_bytes(options.err_path);
    remove_tree(dir);
    return result;
}
