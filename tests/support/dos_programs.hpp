// The viewer and the dry run on a DOS host, each row against the
// native program: VANSHOW.COM over the viewer's own table, VANPLAN.COM
// over its own tables, the tool's whole-run tables and rows of its own.
// DOSBox and FreeDOS run the same rows, each in a folder of its own,
// laid out twice: the native program runs in one copy, the DOS program
// in the other, under ERRTO.COM, which sends its standard error to
// ERR.TXT (DOS's shell redirects standard output only).
#ifndef VANTORIS_TESTS_DOS_PROGRAMS_HPP
#define VANTORIS_TESTS_DOS_PROGRAMS_HPP
#include <ostream>
#include <string>
#include <vector>

#include "support/conf_model.hpp"
#include "support/missing_files.hpp"
#include "support/process.hpp"
#include "support/scratch.hpp"

enum class dos_program { viewer, dry_run };

struct program_row {
    std::string name;
    dos_program program;
    conf_files files;
    bytes list;
    unsigned missing; // the files not laid out: data_file_missing and the like
    std::vector<std::string> args;
};

std::ostream &operator<<(std::ostream &out, const program_row &row);

// VANSHOW.COM or VANPLAN.COM.
const char *com_name(dos_program program);

// Every row, the viewer's first.
const std::vector<program_row> &program_rows();

// The batch file's lines that run the row in its folder (dos_folder_of)
// from the root of the current drive, programs_dir holding ERRTO.COM and
// the program ("\\" or "A:\\"), standard output to OUT.TXT, standard
// error to ERR.TXT, and note its exit status.
bytes program_row_lines(const program_row &row, std::size_t index, const std::string &programs_dir);

// Lays every row out under work/native and work/dos_side, a folder per
// row, and runs the native viewer or dry run (copied into work) on each
// in its native folder, as an ordinary user when run as root.
std::vector<process_result> run_native_rows(const std::string &native_show,
                                            const std::string &native_plan,
                                            const std::string &work);

// The row's folder dos, after the DOS program's run, holds what the
// native program printed, up to CR LF, its exit status and every file
// as laid out.
void expect_program_as_native(const program_row &row, const process_result &native,
                              const std::string &dos);

#endif
