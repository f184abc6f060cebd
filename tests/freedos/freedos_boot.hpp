// One boot of FreeDOS under qemu: a copy of the boot floppy (drive A:)
// with the session's AUTOEXEC.BAT and programs on it, the data disks
// as B: and C:, and a time limit. The batch file ends the emulator
// itself with EXIT.COM, a program that writes to qemu's isa-debug-exit
// port; a session that does not get there by the limit is killed.
#ifndef VANTORIS_TESTS_FREEDOS_BOOT_HPP
#define VANTORIS_TESTS_FREEDOS_BOOT_HPP
#include <string>
#include <utility>
#include <vector>

#include "freedos/fat_image.hpp"
#include "support/scratch.hpp"

struct freedos_session {
    std::string work; // a folder of the session's own: the boot copy, the monitor
    bytes autoexec;   // DOS text; EXIT.COM is called after it
    std::vector<std::pair<std::string, bytes>> programs; // put on A: under these names
    std::string floppy;                                  // drive B:'s image, when there is one
    bool floppy_read_only = false;                       // write-protected, as DOS sees it
    bool no_floppy_disk = false;                         // drive B: there, with no floppy in it
    std::string hard_disk;                               // drive C:'s image, when there is one
    int seconds = 60; // the limit, in qemu's processor time (a loaded machine slows both)
    // When set, Ctrl-C is typed once the batch file has printed this
    // line to COM1 (ECHO text > COM1), after break_delay_ms more.
    std::string break_after;
    int break_delay_ms = 0;
};

// The boot floppy given to the tests (the cache variable
// VANTORIS_FREEDOS_IMAGE); set by the runner's main.
extern std::string freedos_boot_image;

// Boots the session; true when the batch file ran to its end, else
// false with the reason in *failure.
bool boot_freedos(const freedos_session &session, std::string *failure);

// A line of a batch file that runs the program on A: with these
// arguments, output to out.
std::string dos_command(const std::string &program, const std::vector<std::string> &args,
                        const std::string &out);

#endif
