/*
 * Turns the viewer's and the dry run's case tables into one list of rows, runs each row natively,
 * and holds what the DOS programs left to those results. A row's index ties everything together:
 * it picks the row's folder under both native and dos_side, its batch lines and its place in the
 * native results. The native pass lays out both sides, so it comes before the DOS run, and the
 * comparison comes last. Neither program may alter its input files, which is checked on both
 * sides.
 */
#include "support/dos_programs.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <utility>

#include "support/dos_cases.hpp"
#include "support/dos_compare.hpp"
#include "support/dos_reference.hpp"
#include "support/plan_cases.hpp"
#include "support/run_cases.hpp"
#include "support/show_cases.hpp"

namespace fs = std::filesystem;

std::ostream &operator<<(std::ostream &out, const program_row &row)
{
    return out << row.name;
}

const char *com_name(dos_program program)
{
    return program == dos_program::viewer ? "VANSHOW.COM" : "VANPLAN.COM";
}

namespace {

// An argument naming this is laid out as an empty folder.
const char folder_name[] = "FOLDER";

// Both viewers run in the row's folder and are given the same text: the
// files by their 8.3 names, the folder as ".".
program_row viewer_row(const show_case &c)
{
    // The viewer takes no list, so the list is empty and missing is 4, the bit that lay_out and
    // unchanged read as "no list file".
    program_row row = {"show_" + c.name, dos_program::viewer, c.files, "", 4, {}};
    for (std::string arg : c.args) {
        const std::pair<std::string, std::string> names[] = {
            {"{data}", dos_data_name}, {"{ext}", dos_ext_name}, {"{dir}", "."}};
        // Each mark is replaced wherever it occurs in the argument, so "{dir}/{data}" becomes
        // "./cnames.@@@". The inner loop ends because no replacement contains its own mark.
        for (const auto &name : names)
            for (std::size_t at; (at = arg.find(name.first)) != std::string::npos;)
                arg.replace(at, name.first.size(), name.second);
        row.args.push_back(arg);
    }
    return row;
}

// The bits of missing name the files to leave out; the arguments still name them, so the program
// meets a path that is not there.
program_row plan_row(const std::string &name, const run_input &input, unsigned missing = 0)
{
    return {"plan_" + name,
            dos_program::dry_run,
            input.files,
            input.list,
            missing,
            {dos_data_name, dos_ext_name, dos_list_name, input.template_conf, input.start}};
}

// The dry run on its own tables and on the tool's, then on a list with
// every warning and note at once and on wrong argument counts.
void add_plan_rows(std::vector<program_row> *rows)
{
    for (const plan_case &c : plan_cases())
        rows->push_back(plan_row(c.name, {c.files, c.list, c.template_conf, c.start}));
    for (const plan_list_case &c : plan_list_cases())
        rows->push_back(
            plan_row(std::string("list_") + c.name, {plan_three_confs(), c.list, "1", "3"}));
    for (const path_case &c : path_cases())
        rows->push_back(plan_row(std::string("path_") + c.name, input_of(c)));
    for (const refusal_case &c : refusal_cases())
        if (c.dos_can_pass)
            rows->push_back(plan_row(std::string("refused_") + c.name, input_of(c), c.missing));
    for (const unmakeable_case &c : unmakeable_cases())
        rows->push_back(plan_row(std::string("unmakeable_") + c.name, input_of(c)));

    // The length of 30 keeps the text beyond the NUL byte, where a plain literal would stop at 3;
    // it must be recounted when the text changes. The literal is split after \x01 because the C of
    // CONTROL would be read as another hex digit. The 59 L's put the first byte of the two-byte
    // sequence at 60 and the second at 61, so a cut after 60 bytes falls between them.
    const bytes odd_list = std::string("NUL\0AFTER\r\nBARE\rCR\r\n\x01"
                                       "CONTROL\r\n",
                                       30) +
                           std::string(59, 'L') + "\xc3\xa9 CUT IN A SEQUENCE\r\n" +
                           std::string(70, 'M') + "\r\n\r\nNO LINE END";
    rows->push_back(plan_row("every_warning_and_note", {ten_confs(), odd_list, "5", "10"}));
    // Five arguments make a full call, so these are none, one too few and one too many.
    for (std::size_t count : {0u, 4u, 6u}) {
        program_row row =
            plan_row("arguments_" + std::to_string(count), {ten_confs(), "A\r\n", "5", "12"});
        row.args.assign(count, dos_data_name);
        rows->push_back(row);
    }
    // A folder as the list and as the conf data file: every host says so.
    for (std::size_t named : {0u, 2u}) {
        program_row row = plan_row("folder_as_argument_" + std::to_string(named),
                                   {ten_confs(), "A\r\n", "5", "12"});
        // The ordinary files are still laid out beside the folder, so unchanged can check all
        // three afterwards.
        row.args[named] = folder_name;
        rows->push_back(row);
    }
    // The form for scripts, asked for as DOS programs are.
    program_row script = plan_row("script_form", {ten_confs(), odd_list, "5", "10"});
    script.args.insert(script.args.begin(), "/S");
    rows->push_back(script);
    // DOS programs are asked with /? as well as --help.
    for (const char *ask : {"/?", "--help", "--version"}) {
        // Skipping two characters drops the dashes, giving asked_help and asked_version; "/?" gets
        // a spelled-out name.
        program_row row =
            plan_row(std::string("asked_") + (ask[0] == '/' ? "slash_question" : ask + 2),
                     {ten_confs(), "A\r\n", "5", "12"});
        row.args = {ask};
        rows->push_back(row);
    }
}

void lay_out(const program_row &row, const std::string &dir)
{
    fs::create_directories(dir);
    if ((row.missing & data_file_missing) == 0)
        write_bytes(dir + "/" + dos_data_name, row.files.data);
    if ((row.missing & ext_file_missing) == 0)
        write_bytes(dir + "/" + dos_ext_name, row.files.ext);
    if ((row.missing & 4) == 0)
        write_bytes(dir + "/" + dos_list_name, row.list);
    for (const std::string &arg : row.args)
        if (arg == folder_name)
            fs::create_directories(fs::path(dir) / arg);
}

// copy_file throws when the target exists, so the work folder must not hold an earlier copy.
std::string executable_copy(const std::string &program, const std::string &to)
{
    fs::copy_file(program, to);
    fs::permissions(to, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add);
    return to;
}

testing::AssertionResult unchanged(const program_row &row, const std::string &dir)
{
    const std::pair<const char *, const bytes *> files[] = {{dos_data_name, &row.files.data},
                                                            {dos_ext_name, &row.files.ext},
                                                            {dos_list_name, &row.list}};
    for (unsigned i = 0; i < 3; i++) {
        const std::string path = dir + "/" + files[i].first;
        // Bit i of missing stands for file i of the table above: 1 the data file, 2 the extension
        // file, 4 the list. The table's order must keep to those values. A file that was left out
        // must still be absent, so a program that creates it fails the check too.
        bool laid_out = (row.missing & (1u << i)) == 0;
        if (file_exists(path) != laid_out || (laid_out && read_bytes(path) != *files[i].second))
            return testing::AssertionFailure() << path << " has changed";
    }
    return testing::AssertionSuccess();
}

// The native program's text as the DOS program prints it: its usage
// line names it as DOS calls it, VANSHOW or VANPLAN.
bytes as_dos_prints(bytes text, dos_program program)
{
    const std::string native =
        program == dos_program::viewer ? "usage: vantoris-show " : "usage: vantoris-plan ";
    const std::string dos = program == dos_program::viewer ? "usage: VANSHOW " : "usage: VANPLAN ";
    for (std::size_t at; (at = text.find(native)) != std::string::npos;)
        text.replace(at, native.size(), dos);
    return with_crlf(text);
}

} // namespace

const std::vector<program_row> &program_rows()
{
    // Built once on first use and then shared, so an index means the same row in every caller.
    static const std::vector<program_row> rows = [] {
        std::vector<program_row> all;
        for (const show_case &c : show_cases())
            all.push_back(viewer_row(c));
        add_plan_rows(&all);
        return all;
    }();
    return rows;
}

// programs_dir is joined as it stands and so must end in its separator. The status lines come
// straight after the program's line, before another command can change the errorlevel. Row 0
// starts with "cd \C001".
bytes program_row_lines(const program_row &row, std::size_t index, const std::string &programs_dir)
{
    std::string line = programs_dir + "ERRTO.COM ERR.TXT " + programs_dir + com_name(row.program);
    for (const std::string &arg : row.args)
        line += " " + arg;
    return "cd \\" + dos_folder_of(index) + "\r\n" + line + " > OUT.TXT\r\n" + dos_status_lines;
}

// work must be an absolute path, since the loop changes the current folder and then uses work
// again. The results are in row order, one for each row.
std::vector<process_result> run_native_rows(const std::string &native_show,
                                            const std::string &native_plan, const std::string &work)
{
    const std::vector<program_row> &rows = program_rows();
    for (std::size_t i = 0; i < rows.size(); i++) {
        lay_out(rows[i], work + "/native/" + dos_folder_of(i));
        lay_out(rows[i], work + "/dos_side/" + dos_folder_of(i));
    }
    open_up(work);
    const std::string programs[] = {executable_copy(native_show, work + "/vantoris-show"),
                                    executable_copy(native_plan, work + "/vantoris-plan")};
    launch_as_ordinary_user(true);
    std::vector<process_result> results;
    fs::path here = fs::current_path();
    for (std::size_t i = 0; i < rows.size(); i++) {
        fs::current_path(work + "/native/" + dos_folder_of(i));
        // The enum's value indexes programs, so the array must list the viewer and the dry run in
        // the enum's order.
        results.push_back(run_program(programs[static_cast<int>(rows[i].program)], rows[i].args));
        EXPECT_TRUE(unchanged(rows[i], "."));
    }
    fs::current_path(here);
    launch_as_ordinary_user(false);
    return results;
}

void expect_program_as_native(const program_row &row, const process_result &native,
                              const std::string &dos)
{
    // ERR1 to ERR4 can tell only 0 to 4 apart: a status of 2 leaves ERR1 and ERR2, while 5 would
    // read back as 4. A native status outside that range therefore ends the check here.
    ASSERT_TRUE(native.exit_status >= 0 && native.exit_status <= 4)
        << "the native program ended with " << native.exit_status << ": " << native.err;
    ASSERT_TRUE(file_exists(dos + "/ERR.TXT")) << "ERRTO.COM did not run";
    EXPECT_EQ(read_bytes(dos + "/OUT.TXT"), as_dos_prints(native.out, row.program));
    EXPECT_EQ(read_bytes(dos + "/ERR.TXT"), as_dos_prints(native.err, row.program));
    EXPECT_EQ(dos_status(dos), native.exit_status);
    EXPECT_TRUE(unchanged(row, dos));
}
