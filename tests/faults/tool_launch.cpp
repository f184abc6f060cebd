#include "tool_launch.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <stdexcept>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t ordinary_id = 65534;

// The conditions of a launch, set in the child just before its exec:
// system calls only.
bool set_conditions(const void *context)
{
    const tool_launch &launch = *static_cast<const tool_launch *>(context);
    rlimit limit = {launch.file_size_limit, launch.file_size_limit};
    if (launch.file_size_limit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return false;
    if (launch.ordinary_user && getuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setresgid(ordinary_id, ordinary_id, ordinary_id) != 0 ||
         setresuid(ordinary_id, ordinary_id, ordinary_id) != 0))
        return false;
    return !launch.traced || ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0;
}

// ptrace takes its address and data words as pointers.
void *as_data(long value)
{
    return reinterpret_cast<void *>(value); // NOLINT(performance-no-int-to-ptr): ptrace's own ABI
}

bool is_write_of(pid_t pid, std::size_t size)
{
    __ptrace_syscall_info info;
    if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, as_data(static_cast<long>(sizeof info)), &info) <= 0)
        return false;
    return info.op == PTRACE_SYSCALL_INFO_ENTRY &&
           (info.entry.nr == SYS_pwrite64 || info.entry.nr == SYS_write) &&
           info.entry.args[2] == size;
}

} // namespace

pid_t start_tool(const tool_launch &launch)
{
    launch_options options = launch;
    options.before_exec = set_conditions;
    options.context = &launch;
    return launch_tool(options);
}

bool limit_file_size_at_write(pid_t pid, std::size_t size, int write_number, rlim_t limit)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) // stopped at its exec
        return false;
    long options = PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL;
    if (ptrace(PTRACE_SETOPTIONS, pid, nullptr, as_data(options)) != 0)
        return false;
    int pass_on = 0; // a signal meant for the tool
    for (int seen = 0;;) {
        if (ptrace(PTRACE_SYSCALL, pid, nullptr, as_data(pass_on)) != 0)
            return false;
        pass_on = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status))
            return false;
        int stop = WSTOPSIG(status);
        if (stop == (SIGTRAP | 0x80)) {
            if (is_write_of(pid, size) && ++seen == write_number) {
                rlimit lowered = {limit, limit};
                bool set = prlimit(pid, RLIMIT_FSIZE, &lowered, nullptr) == 0;
                // Detached, the tool runs on untraced: sanitizers that
                // trace it at exit still can.
                return ptrace(PTRACE_DETACH, pid, nullptr, 0) == 0 && set;
            }
        } else if (stop != SIGTRAP || status >> 16 == 0) {
            pass_on = stop; // not an exec event of the launcher or the tool
        }
    }
}
