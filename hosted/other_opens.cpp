// POSIX and Windows keep one size for a file however many programs
// have it open: a host's open sees every conf the run writes.
#include "host/file_access.hpp"

int file_other_opens(int)
{
    return 0;
}
