#include "support/failing_list.hpp"

// Windows has no device whose reads fail part way on demand. The
// arguments come by value because the POSIX side rewrites its copy.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
bool run_tool_on_failing_list(std::vector<std::string>, std::size_t, const std::string &,
                              process_result *, std::string *)
{
    return false;
}
