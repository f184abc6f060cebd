// VANSHOW.COM and VANPLAN.COM under DOSBox against the native viewer
// and dry run: the viewer over its own table, the dry run over the
// tool's whole-run tables and rows of its own. Every row has a folder of
// its own, laid out twice: the native program runs in one copy, the
// DOS program in the other, all rows in one DOSBox session, each
// through ERRTO.COM for its standard error. Both must print the same
// (CR LF on DOS where the native programs print LF), end with the same
// exit status, and leave every file as it was.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "dosbox/dosbox_session.hpp"
#include "support/case_name.hpp"
#include "support/process.hpp"
#include "support/run_cases.hpp"
#include "support/show_cases.hpp"

namespace {

namespace fs = std::filesystem;

const char data_name[] = "cnames.@@@";
const char ext_name[] = "cnames.add";
const char list_name[] = "conflist";

struct program_row {
    std::string name;
    const char *com;           // VANSHOW.COM or VANPLAN.COM
    const std::string *native; // the native program's path, in paths
    conf_files files;
    bytes list;
    unsigned missing; // the files not laid out: 1 data, 2 ext, 4 list
    std::vector<std::string> args;
};

std::ostream &operator<<(std::ostream &out, const program_row &row)
{
    return out << row.name;
}

// Both viewers run in the row's folder and are given the same text: the
// files by their 8.3 names, the folder as ".".
program_row viewer_row(const show_case &c)
{
    program_row row = {"show_" + c.name, "VANSHOW.COM", &paths.native_show, c.files, "", 4, {}};
    for (std::string arg : c.args) {
        const std::pair<std::string, std::string> names[] = {
            {"{data}", data_name}, {"{ext}", ext_name}, {"{dir}", "."}};
        for (const auto &name : names)
            for (std::size_t at; (at = arg.find(name.first)) != std::string::npos;)
                arg.replace(at, name.first.size(), name.second);
        row.args.push_back(arg);
    }
    return row;
}

program_row plan_row(const std::string &name, const run_input &input, unsigned missing = 0)
{
    return {"plan_" + name,
            "VANPLAN.COM",
            &paths.native_plan,
            input.files,
            input.list,
            missing,
            {data_name, ext_name, list_name, input.template_conf, input.start}};
}

// The dry run on the tool's tables, then on what it alone has to say:
// overwritten and gap confs, each warning and note, its usage line.
void add_plan_rows(std::vector<program_row> *rows)
{
    for (const path_case &c : path_cases())
        rows->push_back(plan_row(std::string("path_") + c.name, input_of(c)));
    for (const refusal_case &c : refusal_cases())
        rows->push_back(plan_row(std::string("refused_") + c.name, input_of(c),
                                 (c.data_missing ? 1u : 0u) | (c.ext_missing ? 2u : 0u) |
                                     (c.list_missing ? 4u : 0u)));
    for (const unmakeable_case &c : unmakeable_cases())
        rows->push_back(plan_row(std::string("unmakeable_") + c.name, input_of(c)));

    const conf_files ten = ten_confs();
    const bytes odd_list = std::string("NUL\0AFTER\r\nBARE\rCR\r\n\x01"
                                       "CONTROL\r\n",
                                       30) +
                           std::string(59, 'L') + "\xc3\xa9 CUT IN A SEQUENCE\r\n" +
                           std::string(70, 'M') + "\r\n\r\nNO LINE END";
    rows->push_back(plan_row("clean", {ten, "ALPHA\r\n\r\nBETA\r\n", "5", "12"}));
    rows->push_back(plan_row("overwrites", {ten, "ONE\r\nTWO\r\nTHREE\r\n", "5", "8"}));
    rows->push_back(plan_row("gap", {ten, "FAR\r\n", "5", "40"}));
    rows->push_back(plan_row("warnings_and_notes", {ten, odd_list, "5", "10"}));
    rows->push_back(
        plan_row("utf16_list", {ten, std::string("\xff\xfeX\0Y\0\r\0\n\0", 10), "5", "10"}));
    for (std::size_t count : {0u, 4u, 6u}) {
        program_row row = plan_row("arguments_" + std::to_string(count), {ten, "A\r\n", "5", "12"});
        row.args.assign(count, data_name);
        rows->push_back(row);
    }
}

const std::vector<program_row> &program_rows()
{
    static const std::vector<program_row> rows = [] {
        std::vector<program_row> all;
        for (const show_case &c : show_cases())
            all.push_back(viewer_row(c));
        add_plan_rows(&all);
        return all;
    }();
    return rows;
}

std::string row_dir(const char *side, std::size_t index)
{
    return paths.work + "/programs/" + side + "/" + folder_of("P", index);
}

void lay_out(const program_row &row, const std::string &dir)
{
    fs::create_directories(dir);
    if ((row.missing & 1) == 0)
        write_bytes(dir + "/" + data_name, row.files.data);
    if ((row.missing & 2) == 0)
        write_bytes(dir + "/" + ext_name, row.files.ext);
    if ((row.missing & 4) == 0)
        write_bytes(dir + "/" + list_name, row.list);
}

// Each row in its folder: standard output to OUT.TXT, standard error to
// ERR.TXT.
bytes batch_file()
{
    bytes batch = "@echo off\r\n";
    for (std::size_t i = 0; i < program_rows().size(); i++) {
        const program_row &row = program_rows()[i];
        std::string line = std::string("\\ERRTO.COM ERR.TXT \\") + row.com;
        for (const std::string &arg : row.args)
            line += " " + arg;
        batch += "cd \\" + folder_of("P", i) + "\r\n" + line + " > OUT.TXT\r\n" + record_status;
    }
    return batch + "exit\r\n";
}

std::vector<process_result> native_results;
std::string session_failure; // why DOSBox gave no results, when it did not

class program_dosbox_session : public testing::Environment {
public:
    void SetUp() override
    {
        const std::vector<program_row> &rows = program_rows();
        for (std::size_t i = 0; i < rows.size(); i++) {
            lay_out(rows[i], row_dir("native", i));
            lay_out(rows[i], row_dir("dos", i));
        }
        const std::string dos = paths.work + "/programs/dos";
        fs::copy_file(paths.show_com, dos + "/VANSHOW.COM");
        fs::copy_file(paths.plan_com, dos + "/VANPLAN.COM");
        fs::copy_file(paths.errto, dos + "/ERRTO.COM");
        write_bytes(dos + "/RUNS.BAT", batch_file());
        open_up(paths.work + "/programs");
        fs::path here = fs::current_path();
        for (std::size_t i = 0; i < rows.size(); i++) {
            fs::current_path(row_dir("native", i));
            native_results.push_back(run_program(*rows[i].native, rows[i].args));
        }
        fs::current_path(here);
        session_failure = run_dosbox(dos);
    }
};

testing::AssertionResult unchanged(const program_row &row, const std::string &dir)
{
    const std::pair<const char *, const bytes *> files[] = {
        {data_name, &row.files.data}, {ext_name, &row.files.ext}, {list_name, &row.list}};
    for (unsigned i = 0; i < 3; i++) {
        const std::string path = dir + "/" + files[i].first;
        bool laid_out = (row.missing & (1u << i)) == 0;
        if (file_exists(path) != laid_out || (laid_out && read_bytes(path) != *files[i].second))
            return testing::AssertionFailure() << path << " has changed";
    }
    return testing::AssertionSuccess();
}

class dosbox_program : public testing::TestWithParam<program_row> {};

TEST_P(dosbox_program, prints_what_the_native_program_prints)
{
    ASSERT_EQ(session_failure, "");
    const program_row &row = GetParam();
    std::size_t index = 0;
    while (program_rows()[index].name != row.name)
        index++;
    const std::string dos = row_dir("dos", index);
    const process_result &native = native_results[index];
    ASSERT_TRUE(native.exit_status >= 0 && native.exit_status <= 3)
        << "the native program ended with " << native.exit_status << ": " << native.err;
    ASSERT_TRUE(file_exists(dos + "/ERR.TXT")) << "ERRTO.COM did not run";

    EXPECT_EQ(read_bytes(dos + "/OUT.TXT"), with_crlf(native.out));
    EXPECT_EQ(read_bytes(dos + "/ERR.TXT"), with_crlf(native.err));
    EXPECT_EQ(dos_status(dos), native.exit_status);
    EXPECT_TRUE(unchanged(row, dos));
    EXPECT_TRUE(unchanged(row, row_dir("native", index)));
}

INSTANTIATE_TEST_SUITE_P(dos, dosbox_program, testing::ValuesIn(program_rows()), case_name());

} // namespace

testing::Environment *program_session()
{
    return new program_dosbox_session;
}
