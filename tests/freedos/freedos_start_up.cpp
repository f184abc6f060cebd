// The DOS start-up's checks of its machine, on a real kernel: the DOS
// version (FreeDOS reports the one that CONFIG.SYS's VERSION= sets)
// and the memory that DOS gives the program.
#include <gtest/gtest.h>

#include "core/messages.hpp"
#include "freedos/single_run.hpp"
#include "freedos/standing_confs.hpp"
#include "support/dos_cases.hpp"
#include "support/run_cases.hpp"

namespace {

single_run example_run()
{
    single_run run;
    run.files = ten_confs();
    run.list = "ALPHA\r\nBETA\r\n";
    run.args = {dos_data_name, dos_ext_name, dos_list_name, "5", "12"};
    return run;
}

// The boot floppy's own CONFIG.SYS, with the version DOS is to report.
bytes config_reporting(const std::string &version)
{
    return "SWITCHES=/N\r\nDOS=HIGH\r\nFILES=20\r\nBUFFERS=20\r\nVERSION=" + version +
           "\r\nSHELL=A:\\COMMAND.COM /E:512 /MSG /P\r\n";
}

struct version_case {
    const char *name;
    const char *version;
    bool runs;
};

std::ostream &operator<<(std::ostream &out, const version_case &c)
{
    return out << "DOS " << c.version;
}

class freedos_dos_version : public testing::TestWithParam<version_case> {};

TEST_P(freedos_dos_version, needs_3_30)
{
    const version_case &c = GetParam();
    single_run run = example_run();
    run.programs = {{"CONFIG.SYS", config_reporting(c.version)}};
    single_result result = run_on_freedos(std::string("dos_") + c.name, run);
    ASSERT_EQ(result.failure, "");
    if (c.runs) {
        EXPECT_EQ(result.out, std::string(banner_line) + "\r\n12 13 ");
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(
            same_but_confs(result.files, native_after(run.files, run.list, 2, "5", "12"), 0, 0));
        return;
    }
    EXPECT_EQ(result.out, "VANTORIS needs DOS 3.30 or later");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(unchanged(result.files, run.files));
}

INSTANTIATE_TEST_SUITE_P(freedos, freedos_dos_version,
                         testing::Values(version_case{"3_20", "3.20", false},
                                         version_case{"3_30", "3.30", true}),
                         [](const testing::TestParamInfo<version_case> &row) {
                             return std::string(row.param.name);
                         });

// MOV AX,[0002h]; MOV BX,CS; SUB AX,BX; SUB AX,0E00h; MOV DX,AX;
// MOV AX,3100h; INT 21h: stays resident in all but the top 56 KiB of
// memory, which is then the largest block DOS can give a program.
const char memory_hog[] = "\xA1\x02\x00\x8C\xCB\x29\xD8\x2D\x00\x0E\x89\xC2\xB8\x00\x31\xCD\x21";

TEST(freedos_start_up, less_than_64_kib_of_memory)
{
    single_run run = example_run();
    run.programs = {{"HOG.COM", bytes(memory_hog, sizeof memory_hog - 1)}};
    run.before = "A:\\HOG.COM\r\n";
    single_result result = run_on_freedos("small_memory", run);
    ASSERT_EQ(result.failure, "");
    EXPECT_EQ(result.out, "VANTORIS needs 64 KiB of free memory");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(unchanged(result.files, run.files));
}

} // namespace
