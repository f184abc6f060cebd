#include "dosbox/dosbox_session.hpp"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <utility>

#include "support/launch.hpp"

namespace fs = std::filesystem;

session_paths paths;

int run_in(const std::string &program, const std::vector<std::string> &args, const std::string &dir)
{
    launch_options options;
    options.tool = program;
    options.args = args;
    options.out_path = dir + "/program.out";
    options.err_path = dir + "/program.err";
    return exit_status_of(launch_and_wait(options));
}

std::string folder_of(const char *prefix, std::size_t index)
{
    std::string number = std::to_string(index + 1);
    return prefix + std::string(3 - number.size(), '0') + number;
}

void open_up(const std::string &root)
{
    const fs::perms all = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all;
    const fs::perms read_write = fs::perms::owner_read | fs::perms::owner_write |
                                 fs::perms::group_read | fs::perms::group_write |
                                 fs::perms::others_read | fs::perms::others_write;
    fs::permissions(root, all);
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root))
        fs::permissions(entry.path(), entry.is_directory() ? all : read_write);
}

const char record_status[] =
    "if errorlevel 1 md ERR1\r\nif errorlevel 2 md ERR2\r\nif errorlevel 3 md ERR3\r\n";

int dos_status(const std::string &dir)
{
    int status = 0;
    while (status < 3 && fs::exists(dir + "/ERR" + std::to_string(status + 1)))
        status++;
    return status;
}

bytes with_crlf(const bytes &text)
{
    bytes out;
    for (char c : text)
        out += c == '\n' ? bytes("\r\n") : bytes(1, c);
    return out;
}

// DOSBox's processor is a 386, whose instruction set is the least the
// programs need: an instruction of a later processor hangs DOSBox,
// which is stopped after 120 seconds (status 124); a whole session
// takes one or two.
std::string run_dosbox(const std::string &dos_dir)
{
    write_bytes(paths.work + "/dosbox.conf",
                "[cpu]\ncore=normal\ncputype=386\ncycles=max\n[mixer]\nnosound=true\n"
                "[autoexec]\nmount c \"" +
                    dos_dir + "\"\nc:\nRUNS.BAT\n");
    int status =
        run_in("timeout", {"120", "dosbox", "-conf", paths.work + "/dosbox.conf", "-noconsole"},
               paths.work);
    if (status == 0)
        return "";
    return "dosbox ended with status " + std::to_string(status) + ": " +
           read_bytes(paths.work + "/program.err");
}

// --native=, --example=, --com=, --native-show=, --show-com=,
// --native-plan=, --plan-com= and --errto= name the native tool, the
// example's generator, VANTORIS.COM, the native viewer, VANSHOW.COM, the
// native dry run, VANPLAN.COM and ERRTO.COM; the work folder is made
// afresh and removed.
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
                                   {"--errto=", &paths.errto}})
            if (arg.rfind(flag, 0) == 0)
                *value = arg.substr(std::strlen(flag));
    }
    testing::InitGoogleTest(&argc, argv);
    paths.work = make_scratch_dir();
    // DOSBox keeps its settings under HOME, and draws and sounds nothing.
    setenv("HOME", paths.work.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (geteuid() == 0)
        setenv("VANTORIS_TEST_LAUNCHER", "setpriv --reuid=65534 --regid=65534 --clear-groups", 1);
    testing::AddGlobalTestEnvironment(tool_session());
    testing::AddGlobalTestEnvironment(program_session());
    int status = RUN_ALL_TESTS();
    remove_tree(paths.work);
    return status;
}
