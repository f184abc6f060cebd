// VANSHOW.COM under DOSBox against the native viewer, over the viewer's
// own table. Every row has a folder of its own, laid out twice: the
// native viewer runs in one copy, and VANSHOW.COM in the other, all
// rows in one DOSBox session, through ERRTO.COM for its standard error.
// Both must print the same listing and messages (CR LF on DOS where the
// native viewer prints LF), end with the same exit status, and leave
// both files as they were.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "dosbox/dosbox_session.hpp"
#include "support/case_name.hpp"
#include "support/process.hpp"
#include "support/show_cases.hpp"

namespace {

namespace fs = std::filesystem;

const char data_name[] = "cnames.@@@";
const char ext_name[] = "cnames.add";

// Both viewers run in the row's folder and are given the same text: the
// files by their 8.3 names, the folder as ".".
std::vector<std::string> arguments_of(const show_case &c)
{
    std::vector<std::string> args;
    for (std::string arg : c.args) {
        const std::pair<std::string, std::string> names[] = {
            {"{data}", data_name}, {"{ext}", ext_name}, {"{dir}", "."}};
        for (const auto &name : names)
            for (std::size_t at; (at = arg.find(name.first)) != std::string::npos;)
                arg.replace(at, name.first.size(), name.second);
        args.push_back(arg);
    }
    return args;
}

std::string viewer_dir(const char *side, std::size_t index)
{
    return paths.work + "/viewer/" + side + "/" + folder_of("V", index);
}

void lay_out(const show_case &c, const std::string &dir)
{
    fs::create_directories(dir);
    write_bytes(dir + "/" + data_name, c.files.data);
    write_bytes(dir + "/" + ext_name, c.files.ext);
}

// Each row in its folder: the listing to OUT.TXT, the messages to ERR.TXT.
bytes batch_file()
{
    bytes batch = "@echo off\r\n";
    for (std::size_t i = 0; i < show_cases().size(); i++) {
        std::string line = "\\ERRTO.COM ERR.TXT \\VANSHOW.COM";
        for (const std::string &arg : arguments_of(show_cases()[i]))
            line += " " + arg;
        batch += "cd \\" + folder_of("V", i) + "\r\n" + line + " > OUT.TXT\r\n" + record_status;
    }
    return batch + "exit\r\n";
}

std::vector<process_result> native_results;
std::string viewer_failure; // why DOSBox gave no results, when it did not

class viewer_dosbox_session : public testing::Environment {
public:
    void SetUp() override
    {
        const std::vector<show_case> &cases = show_cases();
        for (std::size_t i = 0; i < cases.size(); i++) {
            lay_out(cases[i], viewer_dir("native", i));
            lay_out(cases[i], viewer_dir("dos", i));
        }
        const std::string dos = paths.work + "/viewer/dos";
        fs::copy_file(paths.show_com, dos + "/VANSHOW.COM");
        fs::copy_file(paths.errto, dos + "/ERRTO.COM");
        write_bytes(dos + "/RUNS.BAT", batch_file());
        open_up(paths.work + "/viewer");
        fs::path here = fs::current_path();
        for (std::size_t i = 0; i < cases.size(); i++) {
            fs::current_path(viewer_dir("native", i));
            native_results.push_back(run_program(paths.native_show, arguments_of(cases[i])));
        }
        fs::current_path(here);
        viewer_failure = run_dosbox(dos);
    }
};

class dosbox_viewer : public testing::TestWithParam<show_case> {};

TEST_P(dosbox_viewer, prints_what_the_native_viewer_prints)
{
    ASSERT_EQ(viewer_failure, "");
    const show_case &c = GetParam();
    std::size_t index = 0;
    while (show_cases()[index].name != c.name)
        index++;
    const std::string dos = viewer_dir("dos", index);
    const process_result &native = native_results[index];
    ASSERT_EQ(native.exit_status, c.exit_status) << "the native viewer printed " << native.err;
    ASSERT_TRUE(file_exists(dos + "/ERR.TXT")) << "ERRTO.COM did not run";

    EXPECT_EQ(read_bytes(dos + "/OUT.TXT"), with_crlf(native.out));
    EXPECT_EQ(read_bytes(dos + "/ERR.TXT"), with_crlf(native.err));
    EXPECT_EQ(dos_status(dos), native.exit_status);
    EXPECT_EQ(read_bytes(dos + "/" + data_name), c.files.data);
    EXPECT_EQ(read_bytes(dos + "/" + ext_name), c.files.ext);
}

INSTANTIATE_TEST_SUITE_P(dos, dosbox_viewer, testing::ValuesIn(show_cases()), case_name());

} // namespace

testing::Environment *viewer_session()
{
    return new viewer_dosbox_session;
}
