// VANTORIS.COM under DOSBox against the native tool: every case of
// support/dos_cases.hpp in one DOSBox session. Both must leave the same
// files, byte for byte, print the same output (CR LF on DOS where the
// native tool prints LF) and end with the same exit status, which DOS
// gives a batch file as ERRORLEVEL.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "dosbox/dosbox_session.hpp"
#include "support/dos_cases.hpp"
#include "support/dos_compare.hpp"
#include "support/dos_reference.hpp"
#include "support/process.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;

const std::vector<dos_case> &dos_cases()
{
    return example_dos_cases(paths.example_tool);
}

std::vector<native_result> native_results;
std::string session_failure; // why DOSBox gave no results, when it did not

bytes batch_file()
{
    bytes batch = "@echo off\r\n";
    for (std::size_t i = 0; i < dos_cases().size(); i++)
        batch += dos_case_lines(dos_cases()[i], i, "\\VANTORIS.COM");
    return batch + "exit\r\n";
}

class dosbox_session : public testing::Environment {
public:
    void SetUp() override
    {
        const std::vector<dos_case> &cases = dos_cases();
        native_results = run_native_cases(cases, paths.native_tool, paths.work);
        for (std::size_t i = 0; i < cases.size(); i++)
            lay_out(cases[i], paths.work + "/dos/" + dos_folder_of(i));
        fs::copy_file(paths.com, paths.work + "/dos/VANTORIS.COM");
        write_bytes(paths.work + "/dos/RUNS.BAT", batch_file());
        open_up(paths.work + "/dos");
        for (std::size_t i = 0; i < cases.size(); i++)
            if (cases[i].list_read_only)
                make_read_only(paths.work + "/dos/" + dos_folder_of(i) + "/" + dos_list_name);
        // DOSBox follows the host's permissions: as root it could write
        // the read-only list.
        launch_as_ordinary_user(true);
        run_dosbox(paths.work + "/dos", &session_failure);
    }
};

class dosbox_run : public testing::TestWithParam<dos_case> {};

TEST_P(dosbox_run, leaves_what_the_native_tool_leaves)
{
    ASSERT_EQ(session_failure, "");
    const dos_case &c = GetParam();
    std::size_t index = 0;
    while (dos_cases()[index].name != c.name)
        index++;
    const std::string dos = paths.work + "/dos/" + dos_folder_of(index);
    ASSERT_NE(file_exists(dos + "/OUT.TXT"), c.to_device) << "VANTORIS.COM did not run";
    const bytes printed = c.to_device ? bytes() : read_bytes(dos + "/OUT.TXT");
    expect_as_native(c, native_results[index], paths.work + "/native/" + dos_folder_of(index), dos,
                     printed);
}

INSTANTIATE_TEST_SUITE_P(dos, dosbox_run, testing::ValuesIn(dos_cases()),
                         [](const testing::TestParamInfo<dos_case> &row) {
                             return row.param.name;
                         });

} // namespace

session_paths paths;

// DOSBox's processor is a 386, whose instruction set is the least the
// programs need: an instruction of a later processor hangs DOSBox,
// which is stopped after 120 seconds (status 124); a whole session
// takes one or two.
bool run_dosbox(const std::string &dos_dir, std::string *failure)
{
    write_bytes(paths.work + "/dosbox.conf",
                "[cpu]\ncore=normal\ncputype=386\ncycles=max\n[mixer]\nnosound=true\n"
                "[autoexec]\nmount c \"" +
                    dos_dir + "\"\nc:\nRUNS.BAT\n");
    int status =
        run_in("timeout", {"120", "dosbox", "-conf", paths.work + "/dosbox.conf", "-noconsole"},
               paths.work);
    if (status != 0)
        *failure = "dosbox ended with status " + std::to_string(status) + ": " +
                   read_bytes(paths.work + "/program.err");
    return failure->empty();
}

// --native=, --example=, --com=, --native-show=, --show-com=,
// --native-plan=, --plan-com= and --errto= name the native tool, the
// example's generator, VANTORIS.COM, the native viewer, VANSHOW.COM, the
// native dry run, VANPLAN.COM and ERRTO.COM, --room= ROOM.COM, --hold=
// HOLD.COM; the work
// folder is made afresh and removed.
int main(int argc, char **argv)
{
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        for (auto [flag, value] : {std::pair{"--native=", &paths.native_tool},
                                   {"--example=", &paths.example_tool},
                                   {"--com=", &paths.com},
                                   {"--native-show=", &paths.native_show},
                                   {"--show-com=", &paths.show_com},
                                   {"--native-plan=", &paths.native_plan},
                                   {"--plan-com=", &paths.plan_com},
                                   {"--errto=", &paths.errto},
                                   {"--room=", &paths.room},
                                   {"--hold=", &paths.hold}})
            if (arg.rfind(flag, 0) == 0)
                *value = arg.substr(std::strlen(flag));
    }
    testing::InitGoogleTest(&argc, argv);
    paths.work = make_scratch_dir();
    // DOSBox keeps its settings under HOME, and draws and sounds nothing.
    setenv("HOME", paths.work.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::AddGlobalTestEnvironment(new dosbox_session);
    testing::AddGlobalTestEnvironment(program_session());
    int status = RUN_ALL_TESTS();
    remove_tree(paths.work);
    return status;
}
