/*
 * Finds open descriptors by asking fcntl for each number's flags, which fails on a closed one.
 */
#include "support/descriptors.hpp"

#include <fcntl.h>
#include <filesystem>
#include <system_error>

std::vector<int> open_descriptors()
{
    std::vector<int> open;
    for (int descriptor = 0; descriptor < 1024; descriptor++)
        if (fcntl(descriptor, F_GETFD) != -1)
            open.push_back(descriptor);
    return open;
}

std::string descriptor_path(int descriptor, std::string *why)
{
    std::error_code error;
    // With an error_code, a failed lookup gives false here instead of throwing.
    if (!std::filesystem::is_directory("/dev/fd", error)) {
        *why = "no /dev/fd";
        return "";
    }
    return "/dev/fd/" + std::to_string(descriptor);
}
