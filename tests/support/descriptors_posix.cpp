/*
 * Probes each number with F_GETFD, which fails on a closed descriptor and changes nothing.
 */
#include "support/descriptors.hpp"

#include <fcntl.h>

std::vector<int> open_descriptors()
{
    std::vector<int> open;
    for (int descriptor = 0; descriptor < 1024; descriptor++)
        if (fcntl(descriptor, F_GETFD) != -1)
            open.push_back(descriptor);
    return open;
}
