// Runs one program with its standard output sent to a file and prints
//   wall-ns peak-rss-kib
// its wall time and its peak resident memory (the kernel's resource
// usage of the child), so the benchmark needs no /usr/bin/time. The exit
// status is the program's own.
//
// usage: measure output program [arguments...]
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long long now_ns()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

[[noreturn]] void start_child(int out, char **argv)
{
    dup2(out, 1);
    // The same address layout in every run: with random placement the
    // pages mapped in around each page fault differ, and the peak varies
    // by up to 150 KiB from run to run whatever the program does.
    personality(ADDR_NO_RANDOMIZE);
    execv(argv[0], argv);
    _exit(127);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fputs("usage: measure output program [arguments...]\n", stderr);
        return 125;
    }
    int out = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        std::perror(argv[1]);
        return 125;
    }
    long long start = now_ns();
    pid_t child = fork();
    if (child == 0)
        start_child(out, argv + 2);
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
        std::perror("measure");
        return 125;
    }
    long long wall = now_ns() - start;
    std::printf("%lld %ld\n", wall, usage.ru_maxrss);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}
