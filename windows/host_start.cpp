#include "host/host_start.hpp"

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace {

// The C runtime gives a standard descriptor that the parent left
// without a handle no handle of its own (-1, or -2 for "no console"),
// and the tool's files are the C runtime's descriptors: each such one
// is put on the null device, so that no file can ever take it.
bool open_on_null(int descriptor)
{
    std::intptr_t handle = _get_osfhandle(descriptor);
    if (handle != -1 && handle != -2)
        return true;
    int null = _open("NUL", _O_RDWR | _O_BINARY);
    if (null < 0)
        return false;
    if (null == descriptor)
        return true;
    bool moved = _dup2(null, descriptor) == 0;
    return _close(null) == 0 && moved;
}

// The stream of such a descriptor is left with none at all (-2), which
// every later call on its descriptor would take as an invalid argument,
// and no call of the C runtime gives it one back (freopen refuses such a
// stream): it is given its descriptor in msvcrt's own, public stream
// structure.
void stream_on(std::FILE *stream, int descriptor)
{
    if (_fileno(stream) < 0)
        stream->_file = descriptor;
}

} // namespace

// Windows has no signals that a closed pipe or a file size limit raise.
bool host_start()
{
    std::FILE *const streams[] = {stdin, stdout, stderr};

    for (int descriptor = 0; descriptor <= 2; descriptor++) {
        if (!open_on_null(descriptor))
            return false;
        stream_on(streams[descriptor], descriptor);
    }
    return true;
}
