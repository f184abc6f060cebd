#include <fcntl.h>
#include <io.h>

#include "hosted/output.hpp"
#include "windows/standard_stream.hpp"

// Text mode on purpose: every line printed (the tool's usage line and
// banner, the viewer's and the dry run's listings) ends in CR LF, the
// line end of every Windows text stream and of the DOS programs the
// files come from, so the operator's console, a redirected log, Notepad
// or a batch file's "for /f" reads them as lines. Text mode changes no
// other byte on output; only a line feed inside an argument named in a
// message, which no Windows file name can hold, would come out as CR LF
// too.
tool_output *standard_output()
{
    // Set, not initialised, from the stream: a static initialised from
    // a variable would need a guard from the C++ runtime library.
    static tool_output out;
    out.file = standard_stream(1);
    int fd = _fileno(out.file);

    _setmode(fd, _O_TEXT);
    if (_isatty(fd))
        std::setvbuf(out.file, nullptr, _IONBF, 0);
    return &out;
}

// In text mode for the same reason; unbuffered, as the C runtime sets
// standard error up (and a stream host_start made in its place is set
// the same).
tool_output *standard_error()
{
    static tool_output err;
    err.file = standard_stream(2);

    _setmode(_fileno(err.file), _O_TEXT);
    std::setvbuf(err.file, nullptr, _IONBF, 0);
    return &err;
}
