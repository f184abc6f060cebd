#include "host/host_start.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "host/called_name.hpp"

namespace {

// A standard descriptor that the parent closed would be handed to the
// first file opened, and the progress text would then be written into
// the conf data file. Each closed one is put on the null device.
bool open_on_null(int descriptor)
{
    if (fcntl(descriptor, F_GETFD) != -1)
        return true;
    if (errno != EBADF)
        return false;
    int null;
    do
        null = open("/dev/null", O_RDWR);
    while (null < 0 && errno == EINTR);
    if (null < 0)
        return false;
    // open takes the lowest free descriptor: this one, the lower ones
    // being open by now.
    if (null == descriptor)
        return true;
    bool moved = dup2(null, descriptor) == descriptor;
    return close(null) == 0 && moved;
}

// Ignored, a closed pipe or the file size limit makes the write fail
// instead of ending the run without a word: output failures stay
// unreported, and a record write past the limit is "Unable to write".
bool ignore(int signal_number)
{
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    return sigemptyset(&action.sa_mask) == 0 && sigaction(signal_number, &action, nullptr) == 0;
}

} // namespace

bool host_start()
{
    for (int descriptor = 0; descriptor <= 2; descriptor++)
        if (!open_on_null(descriptor))
            return false;
    return ignore(SIGPIPE) && ignore(SIGXFSZ);
}

const char *called_name(const char *portable_name)
{
    return portable_name;
}
