#include "support/process.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "support/scratch.hpp"

extern char **environ;

std::string tool_path;
const char tool_line_end[] = "\n";

std::vector<std::string> launcher_words()
{
    std::vector<std::string> words;
    const char *launcher = std::getenv("VANTORIS_TEST_LAUNCHER");
    std::istringstream in(launcher != nullptr ? launcher : "");
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

process_result run_tool(const std::vector<std::string> &args)
{
    std::vector<std::string> words = launcher_words();
    words.push_back(tool_path);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    std::string dir = make_scratch_dir();
    std::string out_path = dir + "/stdout";
    std::string err_path = dir + "/stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT, 0600);
    pid_t pid;
    int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::runtime_error("cannot start " + words[0]);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    process_result result;
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = read_bytes(out_path);
    result.err = read_bytes(err_path);
    remove_tree(dir);
    return result;
}
