/*
 * Walks the output once past the banner, taking a number only when its closing space is there.
 */
#include "support/progress.hpp"

#include <cstdlib>

std::vector<std::int64_t> reported_confs(const std::string &out, const std::string &banner,
                                         std::string *rest)
{
    std::vector<std::int64_t> confs;
    if (out.compare(0, banner.size(), banner) != 0) {
        if (rest != nullptr)
            *rest = out;
        return confs;
    }
    std::size_t at = banner.size();
    for (;;) {
        std::size_t end = at + (at < out.size() && out[at] == '-');
        std::size_t digits = end;
        while (end < out.size() && out[end] >= '0' && out[end] <= '9')
            end++;
        // Breaking before at moves leaves a sign or unfinished number in rest: after the banner,
        // "99 Unable to make conf 100" yields 99 and "Unable to make conf 100".
        if (end == digits || end >= out.size() || out[end] != ' ')
            break;
        confs.push_back(std::strtoll(out.c_str() + at, nullptr, 10));
        at = end + 1;
    }
    if (rest != nullptr)
        *rest = out.substr(at);
    return confs;
}
