// VANSHOW.COM and VANPLAN.COM under FreeDOS, on a FAT16 disk C:, every
// row of support/dos_programs.hpp in one boot: each must print what the
// native viewer or dry run prints and leave its files as they were.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "freedos/fat_image.hpp"
#include "freedos/freedos_boot.hpp"
#include "freedos/freedos_paths.hpp"
#include "support/case_name.hpp"
#include "support/dos_cases.hpp"
#include "support/dos_programs.hpp"

namespace {

namespace fs = std::filesystem;

struct programs_session {
    std::string work;
    std::vector<process_result> native;
    std::string failure; // empty when the boot ran every row
};

programs_session session;

void run_session()
{
    session.work = session_folder("programs");
    session.native = run_native_rows(paths.native_show, paths.native_plan, session.work);
    fat_disk disk = make_hard_disk(session.work + "/c.img", 64, 16, 0, &session.failure);
    if (disk.image.empty() || !put_tree(disk, session.work + "/dos_side", &session.failure))
        return;
    bytes batch = "C:\r\n";
    for (std::size_t i = 0; i < program_rows().size(); i++)
        batch += program_row_lines(program_rows()[i], i, "A:\\");
    freedos_session boot;
    boot.work = session.work;
    boot.autoexec = batch;
    boot.programs = {{"VANSHOW.COM", paths.show_com},
                     {"VANPLAN.COM", paths.plan_com},
                     {"ERRTO.COM", paths.errto}};
    boot.hard_disk = disk.image;
    boot.seconds = 120;
    const std::string back = session.work + "/back";
    fs::create_directories(back);
    if (boot_freedos(boot, &session.failure))
        get_tree(disk, back, &session.failure);
}

class freedos_program : public testing::TestWithParam<program_row> {
protected:
    static void SetUpTestSuite() { run_session(); }
};

TEST_P(freedos_program, prints_what_the_native_program_prints)
{
    ASSERT_EQ(session.failure, "");
    std::size_t index = 0;
    while (program_rows()[index].name != GetParam().name)
        index++;
    expect_program_as_native(GetParam(), session.native[index],
                             session.work + "/back/" + dos_folder_of(index));
}

INSTANTIATE_TEST_SUITE_P(freedos, freedos_program, testing::ValuesIn(program_rows()), case_name());

} // namespace
