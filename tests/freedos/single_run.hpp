// One run of VANTORIS.COM under FreeDOS, in a boot of its own: the
// files in the root of a data disk, the output and the ERRORLEVEL
// kept on A:, so that a write-protected or full data disk cannot
// lose them.
#ifndef VANTORIS_TESTS_SINGLE_RUN_HPP
#define VANTORIS_TESTS_SINGLE_RUN_HPP
#include <cstdint>
#include <string>
#include <vector>

#include "freedos/fat_image.hpp"
#include "support/conf_model.hpp"
#include "support/scratch.hpp"

struct single_run {
    int fat_bits = 12; // 12: the floppy B:; 16 or 32: the hard disk C:
    std::uint64_t disk_mib = 64;
    int cluster_kib = 0;
    bool read_only = false; // the floppy write-protected
    bool no_disk = false;   // drive B: with no floppy in it
    conf_files files;       // as cnames.@@@ and cnames.add, with the list as conflist
    bytes list;
    std::string program = "A:\\VANTORIS.COM"; // the command run, output to A:\OUT.TXT
    std::vector<std::string> args;            // its arguments
    bytes before;                             // batch lines before the run, on the data drive
    bytes after;                              // batch lines after it, the status taken
    std::string run_under; // a program on A: that runs the command, and its arguments
    std::vector<std::pair<std::string, bytes>> programs; // more programs for A:
    bool ctrl_c = false; // typed break_delay_ms after the run starts
    int break_delay_ms = 0;
    int seconds = 60;
    // When set, only the last tail_only bytes of each file are taken
    // back, with the files' sizes: for files of gigabytes.
    std::size_t tail_only = 0;
};

struct single_result {
    std::string failure; // empty when the boot ran to its end
    bytes out;           // what VANTORIS.COM printed
    int status = -1;     // its ERRORLEVEL
    conf_files files;    // the data disk's files afterwards (or their tails)
    std::uint64_t data_size = 0;
    std::uint64_t ext_size = 0;
    std::string dir; // the session's folder
};

// Lays out, boots and takes back; before_boot, when set, may change
// the data disk first (fill it, leave old data in its free clusters).
using disk_step = bool (*)(const fat_disk &disk, const std::string &dir, std::string *failure);
single_result run_on_freedos(const std::string &name, const single_run &run,
                             disk_step before_boot = nullptr);

// Fills the data disk but kib KiB, some 16 of them for a case's own
// files: 36 KiB leave room for about 25 confs of 548-byte records, 100
// KiB for about 105 (the third batch).
bool fill_but_kib(const fat_disk &disk, const std::string &dir, std::uint64_t kib,
                  std::string *failure);

// fill_but_kib as a disk_step.
template <int kib> bool fill_but(const fat_disk &disk, const std::string &dir, std::string *failure)
{
    return fill_but_kib(disk, dir, kib, failure);
}

// The drive letter of the run's data disk.
std::string data_drive(const single_run &run);

#endif
