/*
 * Opens a pseudo-terminal and collects what arrives at its master side. open_terminal sets the
 * slave side up through a descriptor of its own and returns the master with the slave's path; both
 * readers count on the non-blocking mode it leaves on the master.
 */
#include "support/terminal.hpp"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

terminal open_terminal()
{
    terminal t;
    t.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128];
    if (t.master < 0 || grantpt(t.master) != 0 || unlockpt(t.master) != 0 ||
        ptsname_r(t.master, name, sizeof name) != 0)
        throw std::runtime_error("no pseudo-terminal");
    t.slave_path = name;
    int slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios mode;
    if (slave < 0 || tcgetattr(slave, &mode) != 0)
        throw std::runtime_error("cannot open " + t.slave_path);
    cfmakeraw(&mode);
    if (tcsetattr(slave, TCSANOW, &mode) != 0)
        throw std::runtime_error("cannot set " + t.slave_path);
    // Kept open, this descriptor would stop the master from ever seeing the end of output.
    close(slave);
    // Without this, read_terminal would wait in read once the terminal is empty.
    fcntl(t.master, F_SETFL, O_NONBLOCK);
    return t;
}

void read_terminal(int master, std::string *out)
{
    char block[4096];
    for (ssize_t got; (got = read(master, block, sizeof block)) > 0;)
        out->append(block, static_cast<std::size_t>(got));
}

void drain_terminal(int master, std::string *out)
{
    char block[4096];
    // Once no process has the slave side open, the master reads what is
    // left and then fails with EIO.
    for (int quiet = 0; quiet < 50;) {
        pollfd ready = {master, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) {
            // Fifty polls without an event, about 5 seconds in all, end the wait; output in
            // between does not reset the count.
            quiet++;
            continue;
        }
        ssize_t got = read(master, block, sizeof block);
        if (got > 0)
            out->append(block, static_cast<std::size_t>(got));
        else if (got == 0 || (errno != EAGAIN && errno != EINTR))
            return;
    }
}
