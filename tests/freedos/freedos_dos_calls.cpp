// The DOS calls that depend on the DOS underneath, shown by FAKEDOS.COM,
// which runs a program with int 21h hooked: the version that AH=30h
// answers, the opens that the tool then makes (each logged after its
// output), an extended open refused, and an open shut out by another
// program's open under SHARE.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "freedos/fat_image.hpp"
#include "freedos/freedos_boot.hpp"
#include "freedos/freedos_paths.hpp"
#include "freedos/single_run.hpp"
#include "freedos/standing_confs.hpp"
#include "support/dos_cases.hpp"
#include "support/run_cases.hpp"

namespace {

namespace fs = std::filesystem;

const std::string extended_open = "\r\nopen 6C00 1042 0001"; // deny none, read and write, 4 GiB
const std::string classic_open = "\r\nopen 3D42";

std::string three(const std::string &open)
{
    return open + open + open;
}

struct version_row {
    const char *name;
    const char *fake; // FAKEDOS.COM's version and options
    std::string out;  // VANTORIS.COM's output, then the opens logged
    int status;
    int made; // confs made, the first of the two names
};

std::ostream &operator<<(std::ostream &out, const version_row &row)
{
    return out << row.name;
}

const std::string made_two = "VANTORIS 1.01\r\n12 13 ";
const std::string reset = "\r\ndisk reset"; // after the last commit and the closes

// DOS 1.x answers AH=30h with AL=0 and has neither AH=40h nor AH=4Ch:
// the refusal must use neither (FAKEDOS.COM logs any call DOS 1.x lacks)
// and ends with INT 20h, ERRORLEVEL 0. The extended open from 7.10 on;
// one disk reset at the end of a run that wrote, none in a refused one.
const version_row version_rows[] = {
    {"dos_1", "1.25", "VANTORIS needs DOS 3.30 or later", 0, 0},
    {"dos_3_30", "3.30", made_two + three(classic_open) + reset, 0, 2},
    {"dos_7_00", "7.00", made_two + three(classic_open) + reset, 0, 2},
    {"dos_7_10", "7.10", made_two + three(extended_open) + reset, 0, 2},
    {"dos_7_10_without_extended_open", "7.10 /N",
     made_two + extended_open + three(classic_open) + reset, 0, 2},
    {"sharing_violation", "7.10 /E:20",
     "VANTORIS 1.01\r\nUnable to open cnames.@@@" + extended_open, 1, 0},
    {"access_denied", "3.30 /E:05", "VANTORIS 1.01\r\nUnable to open cnames.@@@" + classic_open, 1,
     0},
};

class freedos_dos_answers : public testing::TestWithParam<version_row> {};

TEST_P(freedos_dos_answers, version_chooses_the_open_and_the_refusal)
{
    const version_row &row = GetParam();
    single_run run;
    run.files = ten_confs();
    run.list = "ALPHA\r\nBETA\r\n";
    run.args = {dos_data_name, dos_ext_name, dos_list_name, "5", "12"};
    run.programs = {{"FAKEDOS.COM", paths.fake_dos}};
    run.run_under = std::string("FAKEDOS.COM ") + row.fake;
    single_result result = run_on_freedos(std::string("answers_") + row.name, run);
    ASSERT_EQ(result.failure, "");
    EXPECT_EQ(result.out, row.out);
    EXPECT_EQ(result.status, row.status);
    if (row.made == 0)
        EXPECT_TRUE(unchanged(result.files, run.files));
    else
        EXPECT_TRUE(same_but_confs(result.files,
                                   native_after(run.files, run.list, row.made, "5", "12"), 0, 0));
}

INSTANTIATE_TEST_SUITE_P(freedos, freedos_dos_answers, testing::ValuesIn(version_rows),
                         [](const testing::TestParamInfo<version_row> &row) {
                             return std::string(row.param.name);
                         });

// The dry run's reason when the tool's open of the data file is shut
// out: by another program's open (error 20h, or 05h on a file that is
// not read-only), and, for a read-only file (05h from FreeDOS itself),
// the reason it gives without FAKEDOS.COM.
TEST(freedos_dos_calls, dry_run_names_a_file_held_by_another_program)
{
    freedos_session boot;
    boot.work = session_folder("shut_out");
    std::string failure;
    fat_disk disk = make_hard_disk(boot.work + "/c.img", 64, 16, 0, &failure);
    const std::string files = boot.work + "/files";
    conf_files confs = ten_confs();
    for (const char *folder : {"/HELD", "/RO"}) {
        fs::create_directories(files + folder);
        write_bytes(files + folder + "/" + dos_data_name, confs.data);
        write_bytes(files + folder + "/" + dos_ext_name, confs.ext);
        write_bytes(files + folder + "/" + dos_list_name, "ALPHA\r\n");
    }
    ASSERT_TRUE(!disk.image.empty() && put_tree(disk, files, &failure) &&
                set_read_only(disk, std::string("RO/") + dos_data_name, &failure))
        << failure;
    const std::string plan = "A:\\VANPLAN.COM " + std::string(dos_data_name) + " " + dos_ext_name +
                             " " + dos_list_name + " 5 12";
    boot.autoexec = "C:\r\ncd \\HELD\r\n"
                    "A:\\FAKEDOS.COM 7.10 /E:20 " +
                    plan +
                    " > A:\\PLAN0.TXT\r\n"
                    "A:\\FAKEDOS.COM 3.30 /E:05 " +
                    plan +
                    " > A:\\PLAN1.TXT\r\n"
                    "cd \\RO\r\n" +
                    plan + " > A:\\PLAN2.TXT\r\n";
    boot.programs = {{"FAKEDOS.COM", paths.fake_dos}, {"VANPLAN.COM", paths.plan_com}};
    boot.hard_disk = disk.image;
    ASSERT_TRUE(boot_freedos(boot, &failure)) << failure;
    const std::string back = boot.work + "/back_a";
    fs::create_directories(back);
    ASSERT_TRUE(get_tree(fat_disk{boot.work + "/boot.img", 0}, back, &failure)) << failure;

    const std::string held = "Unable to open cnames.@@@\r\n"
                             "reason: another program holds it in a mode that lets no other "
                             "program write it\r\n"
                             "  close it in the host first, then run again\r\n";
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE("PLAN" + std::to_string(i));
        const std::string out = read_bytes(back + "/PLAN" + std::to_string(i) + ".TXT");
        EXPECT_EQ(out.find(held) != std::string::npos, i < 2) << out;
        EXPECT_EQ(out.find("reason: it may be read but not written") != std::string::npos, i == 2)
            << out;
    }
}

} // namespace
