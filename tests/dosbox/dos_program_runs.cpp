// VANSHOW.COM and VANPLAN.COM under DOSBox: every row of
// support/dos_programs.hpp in one DOSBox session, after the tool's.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "dosbox/dosbox_session.hpp"
#include "support/case_name.hpp"
#include "support/dos_cases.hpp"
#include "support/dos_programs.hpp"
#include "support/dos_reference.hpp"

namespace {

namespace fs = std::filesystem;

// Runs the rows of program_rows() natively and then in a single DOSBox session, and compares the
// two row by row. The environment's SetUp does all the running before the first test and leaves
// native_results and session_failure for the tests to read. A row's index ties together its batch
// lines, its DOS folder and its native result, so the table's order must not change between them.
std::vector<process_result> native_results;
std::string session_failure; // why DOSBox gave no results, when it did not

// A function, not a constant, because main fills in paths.work only after static initialization.
std::string work()
{
    return paths.work + "/programs";
}

class program_dosbox_session : public testing::Environment {
public:
    void SetUp() override
    {
        native_results = run_native_rows(paths.native_show, paths.native_plan, work());
        const std::string dos = work() + "/dos_side";
        bytes batch = "@echo off\r\n";
        for (std::size_t i = 0; i < program_rows().size(); i++)
            batch += program_row_lines(program_rows()[i], i, "\\");
        write_bytes(dos + "/RUNS.BAT", batch + "exit\r\n");
        fs::copy_file(paths.show_com, dos + "/VANSHOW.COM");
        fs::copy_file(paths.plan_com, dos + "/VANPLAN.COM");
        fs::copy_file(paths.errto, dos + "/ERRTO.COM");
        // Changes only what is already in the folder, so it has to follow the batch file and the
        // copies.
        open_up(dos);
        launch_as_ordinary_user(true);
        // The result is not checked here: each test asserts that session_failure is empty and so
        // shows the reason.
        run_dosbox(dos, &session_failure);
    }
};

// DOSBox keeps its files outside DOS's system file table, so the dry
// run cannot see other opens of a file there and says so in a note of
// each file after the others: what the native dry run prints, with
// these notes. (A program under DOSBox that holds the files open loses
// nothing: DOSBox keeps one size for all opens of a host file.)
process_result as_under_dosbox(const program_row &row, process_result native)
{
    // The files are the first arguments but an option (/S, the form for
    // scripts, which prints the summary to standard error).
    std::size_t first = 0;
    while (first < row.args.size() && (row.args[first][0] == '/' || row.args[first][0] == '-'))
        first++;
    for (std::string *text : {&native.out, &native.err}) {
        const std::size_t verdict = text->find("\nverdict: ");
        if (row.program == dos_program::dry_run && verdict != std::string::npos &&
            text->find("\nextension file ") != std::string::npos)
            for (std::size_t file : {first + 1, first})
                text->insert(verdict + 1, "note: a program that holds " + row.args[file] +
                                              " open must open it again after the run\n");
    }
    return native;
}

class dosbox_program : public testing::TestWithParam<program_row> {};

TEST_P(dosbox_program, prints_what_the_native_program_prints)
{
    ASSERT_EQ(session_failure, "");
    std::size_t index = 0;
    while (program_rows()[index].name != GetParam().name)
        index++;
    expect_program_as_native(GetParam(), as_under_dosbox(GetParam(), native_results[index]),
                             work() + "/dos_side/" + dos_folder_of(index));
}

INSTANTIATE_TEST_SUITE_P(dos, dosbox_program, testing::ValuesIn(program_rows()), case_name());

} // namespace

// GoogleTest takes ownership of the environment once it is registered and deletes it.
testing::Environment *program_session()
{
    return new program_dosbox_session;
}
