#include <fcntl.h>
#include <io.h>

#include "hosted/output.hpp"

// Text mode on purpose: the usage line and the banner end in CR LF, the
// line end of every Windows text stream and of the DOS programs the
// files come from, so the operator's console, a redirected log or a
// batch file's "for /f" reads them as lines. Text mode changes no other
// byte on output; only a line feed inside an argument named in a message,
// which no Windows file name can hold, would come out as CR LF too.
tool_output *standard_output()
{
    static tool_output out = {stdout};
    int fd = _fileno(stdout);

    _setmode(fd, _O_TEXT);
    if (_isatty(fd))
        std::setvbuf(stdout, nullptr, _IONBF, 0);
    return &out;
}
