#include "host/host_start.hpp"

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <io.h>

#include "host/called_name.hpp"
#include "windows/standard_stream.hpp"

namespace {

// Streams made for standard output and error when the C runtime's own
// has no descriptor; constant-initialised, so no guard is needed.
std::FILE *made_streams[3] = {nullptr, nullptr, nullptr};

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

// The C runtime's stream of such a descriptor keeps no descriptor at
// all (_fileno gives -2), and freopen refuses it: a stream of its own
// is opened on the descriptor instead, with the runtime's documented
// _fdopen, which msvcrt and the UCRT both have. Standard input has
// none: no program reads it.
bool stream_on(std::FILE *stream, int descriptor)
{
    if (_fileno(stream) >= 0)
        return true;
    made_streams[descriptor] = _fdopen(descriptor, "w");
    return made_streams[descriptor] != nullptr;
}

} // namespace

std::FILE *standard_stream(int descriptor)
{
    if (made_streams[descriptor] != nullptr)
        return made_streams[descriptor];
    return descriptor == 1 ? stdout : stderr;
}

// Windows has no signals that a closed pipe or a file size limit raise.
bool host_start()
{
    for (int descriptor = 0; descriptor <= 2; descriptor++)
        if (!open_on_null(descriptor))
            return false;
    return stream_on(stdout, 1) && stream_on(stderr, 2);
}

const char *called_name(const char *portable_name)
{
    return portable_name;
}
