// Reading back the tool's progress output.
#ifndef VANTORIS_TESTS_PROGRESS_HPP
#define VANTORIS_TESTS_PROGRESS_HPP

#include <cstdint>
#include <string>
#include <vector>

// The conf numbers that stand whole after the banner, each followed by
// its space; none when out does not begin with the banner. When rest is
// given it receives what follows the last of them (a message, or a
// number cut short).
std::vector<std::int64_t> reported_confs(const std::string &out, const std::string &banner,
                                         std::string *rest = nullptr);

#endif
