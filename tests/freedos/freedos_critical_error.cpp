// The critical-error handler's two answers under FreeDOS: CRITERR.COM
// raises int 24h as DOS calls it, with each row's AH (bit 3: Fail
// allowed; bits 4 and 5: Retry and Ignore; bit 7: not a disk), with the
// programs' handler in place. Where Fail is allowed it answers Fail to
// DOS; where not, DOS would take Fail as Abort and end the program
// without a word, so the handler returns to the program itself, as the
// int 21h call that met the error: carry set, AX 53h, every other
// register, the flags and the stack as the call had them.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "freedos/fat_image.hpp"
#include "freedos/freedos_boot.hpp"
#include "freedos/freedos_paths.hpp"

namespace {

struct critical_row {
    const char *ah;
    const char *answer;
};

const std::string to_program = " program AX=0053 carry set, flags kept, registers kept, stack kept";

const std::vector<critical_row> rows = {
    {"39", " DOS AL=03"},       // a write: Fail, Retry and Ignore allowed
    {"08", " DOS AL=03"},       // Fail alone
    {"1A", " DOS AL=03"},       // a read of the FAT: Fail and Retry
    {"31", to_program.c_str()}, // a write: Retry and Ignore, no Fail
    {"00", to_program.c_str()}, // a read: nothing allowed (DOS 2's kind)
    {"B0", to_program.c_str()}, // not a disk: Retry and Ignore
};

TEST(freedos_critical_error, fails_the_call_whether_or_not_dos_allows_fail)
{
    const std::string work = session_folder("critical_error");
    std::string failure;
    fat_disk disk = make_hard_disk(work + "/c.img", 64, 16, 0, &failure);
    ASSERT_FALSE(disk.image.empty()) << failure;
    std::string line = "A:\\CRITERR.COM";
    for (const critical_row &row : rows)
        line += std::string(" ") + row.ah;
    freedos_session boot;
    boot.work = work;
    boot.autoexec = "C:\r\n" + line + " > C:\\OUT.TXT\r\n";
    boot.programs = {{"CRITERR.COM", paths.criterr}};
    boot.hard_disk = disk.image;
    ASSERT_TRUE(boot_freedos(boot, &failure)) << failure;
    const std::string back = work + "/back";
    std::filesystem::create_directories(back);
    ASSERT_TRUE(get_tree(disk, back, &failure)) << failure;

    std::string expected;
    for (const critical_row &row : rows)
        expected += std::string("AH=") + row.ah + row.answer + "\r\n";
    EXPECT_EQ(read_bytes(back + "/OUT.TXT"), expected);
}

} // namespace
