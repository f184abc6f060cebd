// The whole runs that VANTORIS.COM makes on a DOS host, each against
// the native tool: the whole-run tables and the DOS cases beyond them.
// DOSBox and FreeDOS run the same cases, each case in a folder of its
// own, laid out twice: the native tool runs in one copy, VANTORIS.COM
// in the other.
#ifndef VANTORIS_TESTS_DOS_CASES_HPP
#define VANTORIS_TESTS_DOS_CASES_HPP
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "support/conf_model.hpp"
#include "support/missing_files.hpp"
#include "support/run_cases.hpp"
#include "support/scratch.hpp"

extern const char dos_data_name[]; // 8.3 names, as DOS needs them
extern const char dos_ext_name[];
extern const char dos_list_name[];

struct dos_case {
    std::string name;
    conf_files files;
    bytes list;
    std::vector<std::string> args;
    std::string list_file = dos_list_name;
    unsigned missing = 0;        // the files not laid out: data_file_missing and the like
    std::uint64_t data_size = 0; // when larger, the data file grown to it (a sparse gap)
    std::uint64_t ext_size = 0;  // and the extension file
    bool list_read_only = false;
    std::string directory;  // a folder laid out beside the files, when named
    bytes dos_out;          // when set: what VANTORIS.COM alone gives, files left unchanged
    bool to_device = false; // output to NUL, a device: written as it comes, and not seen
    std::string shows;      // the end of the native output: the case tests what it is for
    std::string before;     // DOS commands run before the tool, and after it
    std::string after;
    std::string run_by;       // a DOS command that runs the tool (DOSBox's loadfix)
    bool dosbox_only = false; // before, after or run_by are DOSBox's own commands
    bool long_line = false;   // a command line over 126 characters
};

std::ostream &operator<<(std::ostream &out, const dos_case &c);

// A run of the files of input with the usual arguments.
dos_case dos_case_of(const std::string &name, const run_input &input);

// Every case, on the example files that vantoris_example made.
std::vector<dos_case> all_dos_cases(const conf_files &example, const bytes &example_list);

// C001, C002, ...: the folder of the case at index, an 8.3 name.
std::string dos_folder_of(std::size_t index);

// The case's files in dir, made afresh.
void lay_out(const dos_case &c, const std::string &dir);

// The batch file's lines that run the case in its folder from the root
// of the current drive, output to OUT.TXT, and note its exit status as
// folders (dos_status_lines), since DOSBox's shell sets up a line's
// redirection even when its "if" is false. program is the path of
// VANTORIS.COM; CMDLINE's line names it as that path too.
bytes dos_case_lines(const dos_case &c, std::size_t index, const std::string &program);

// The lines after a program's that note its exit status as folders
// ERR1 to ERR4, as dos_case_lines does.
extern const char dos_status_lines[];

// The exit status that dos_status_lines noted in dir: 0 to 4, 4 for above.
int dos_status(const std::string &dir);

#endif
