// What running the tool as a process means on every host.
#include "support/process.hpp"

#include <cstdlib>
#include <sstream>

std::string tool_path;
std::string show_path;
std::string plan_path;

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
    return run_program(tool_path, args);
}
