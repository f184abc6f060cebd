// The native side of the DOS runs: the example files, the native tool's
// run of each case, and running helper programs (emulators, mtools).
#ifndef VANTORIS_TESTS_DOS_REFERENCE_HPP
#define VANTORIS_TESTS_DOS_REFERENCE_HPP
#include <string>
#include <vector>

#include "support/conf_model.hpp"
#include "support/dos_cases.hpp"
#include "support/scratch.hpp"

// Runs a program to its end, both outputs to program.out and
// program.err in dir; its exit status (-1 when it did not exit).
int run_in(const std::string &program, const std::vector<std::string> &args,
           const std::string &dir);

// The example files that the generator example_tool makes; empty files
// when it fails.
conf_files example_files(const std::string &example_tool, bytes *list);

// Run as root, the tools run as an ordinary user (setpriv), for whom a
// read-only list is read-only: every folder and file under root is
// opened up to that user.
void open_up(const std::string &root);

struct native_result {
    int status;
    bytes out;
};

// The native tool (tool_path) run on the case laid out in dir.
native_result run_native(const dos_case &c, const std::string &dir);

// Every case of all_dos_cases on the files that example_tool makes,
// made once.
const std::vector<dos_case> &example_dos_cases(const std::string &example_tool);

// Lays every case out under work/native (a folder per case), makes
// the read-only lists read-only, and runs the native tool (copied from
// native_tool into work) on each: as an ordinary user when run as root,
// for whom a read-only list is read-only.
std::vector<native_result> run_native_cases(const std::vector<dos_case> &cases,
                                            const std::string &native_tool,
                                            const std::string &work);

// Whether the programs started from here on run as an ordinary user
// (VANTORIS_TEST_LAUNCHER), when run as root.
void launch_as_ordinary_user(bool ordinary);

// The permissions of a read-only file.
void make_read_only(const std::string &path);

// The FNV-1a hash of data in 8 hex digits, as HOLD.COM, the DOS runs'
// host program, reports what it read of a file.
std::string fnv_hash(const bytes &data);

#endif
