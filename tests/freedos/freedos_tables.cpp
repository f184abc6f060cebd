// The DOS cases of support/dos_cases.hpp under FreeDOS, on the FAT12
// floppy B: and on a FAT16 disk C:, in one boot: each must leave what
// the native tool leaves. The cases at positions beyond what these
// disks hold are skipped by name; the large positions have runs of
// their own (freedos_far.cpp).
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "freedos/fat_image.hpp"
#include "freedos/freedos_boot.hpp"
#include "freedos/freedos_paths.hpp"
#include "support/dos_cases.hpp"
#include "support/dos_compare.hpp"
#include "support/dos_reference.hpp"
#include "support/process.hpp"

namespace {

namespace fs = std::filesystem;

// A case the FAT12 floppy and the FAT16 disk cannot hold, and why.
const char *skipped_because(const dos_case &c)
{
    if (c.data_size > 0 || c.name == "seek_beyond_2_gib_fails_the_write")
        return "its records lie beyond 2 GiB, more than a FAT12 floppy or FAT16 disk holds";
    // FreeCOM prints "Line too long.  Can not execute command." and
    // runs nothing, ERRORLEVEL 0; nor does it set CMDLINE.
    if (c.long_line)
        return "FreeDOS's shell runs no command line whose tail would fill 126 characters";
    if (c.list_file == "NUL") // the native tool's empty file of that name
        return "mtools puts no file named NUL on a FAT disk";
    if (c.dosbox_only)
        return "it is set up by DOSBox's own commands; FreeDOS has its own runs of the start-up";
    return nullptr;
}

struct table_row {
    dos_case c;
    std::size_t index; // the case's folder
    const char *drive; // "B" or "C"
};

std::ostream &operator<<(std::ostream &out, const table_row &row)
{
    return out << row.c.name << " on " << row.drive << ":";
}

const std::vector<dos_case> &cases()
{
    return example_dos_cases(paths.example_tool);
}

std::vector<table_row> rows()
{
    std::vector<table_row> rows;
    for (const char *drive : {"B", "C"})
        for (std::size_t i = 0; i < cases().size(); i++)
            rows.push_back({cases()[i], i, drive});
    return rows;
}

struct table_session {
    std::string work;
    std::vector<native_result> native;
    std::string failure; // empty when the boot ran every case
};

table_session session;

// Lays the cases out on the disk and gives the batch file's lines.
bool lay_out_disk(const fat_disk &disk, const std::string &drive, bytes *batch)
{
    const std::string dir = session.work + "/on_" + drive;
    fs::create_directories(dir);
    *batch += drive + ":\r\n";
    for (std::size_t i = 0; i < cases().size(); i++)
        if (skipped_because(cases()[i]) == nullptr) {
            lay_out(cases()[i], dir + "/" + dos_folder_of(i));
            *batch += "echo " + drive + ":" + dos_folder_of(i) + " > COM1\r\n" +
                      dos_case_lines(cases()[i], i, "A:\\VANTORIS.COM");
        }
    if (!put_tree(disk, dir, &session.failure))
        return false;
    for (std::size_t i = 0; i < cases().size(); i++)
        if (cases()[i].list_read_only && skipped_because(cases()[i]) == nullptr &&
            !set_read_only(disk, dos_folder_of(i) + "/" + dos_list_name, &session.failure))
            return false;
    return true;
}

bool take_back(const fat_disk &disk, const std::string &drive)
{
    const std::string dir = session.work + "/back_" + drive;
    fs::create_directories(dir);
    return get_tree(disk, dir, &session.failure);
}

void run_session()
{
    session.work = session_folder("tables");
    session.native = run_native_cases(cases(), paths.native_tool, session.work);
    fat_disk floppy = make_floppy(session.work + "/b.img", &session.failure);
    fat_disk fat16 = make_hard_disk(session.work + "/c.img", 64, 16, 0, &session.failure);
    bytes batch;
    if (floppy.image.empty() || fat16.image.empty() || !lay_out_disk(floppy, "B", &batch) ||
        !lay_out_disk(fat16, "C", &batch))
        return;
    freedos_session boot;
    boot.work = session.work;
    boot.autoexec = batch;
    boot.programs = {{"VANTORIS.COM", paths.com}};
    boot.floppy = floppy.image;
    boot.hard_disk = fat16.image;
    boot.seconds = 120;
    if (boot_freedos(boot, &session.failure))
        take_back(floppy, "B") && take_back(fat16, "C");
}

class freedos_table : public testing::TestWithParam<table_row> {
protected:
    static void SetUpTestSuite() { run_session(); }
};

TEST_P(freedos_table, leaves_what_the_native_tool_leaves)
{
    const table_row &row = GetParam();
    if (const char *reason = skipped_because(row.c))
        GTEST_SKIP() << reason;
    ASSERT_EQ(session.failure, "");
    const std::string dos = session.work + "/back_" + row.drive + "/" + dos_folder_of(row.index);
    ASSERT_NE(file_exists(dos + "/OUT.TXT"), row.c.to_device) << "VANTORIS.COM did not run";
    const bytes printed = row.c.to_device ? bytes() : read_bytes(dos + "/OUT.TXT");
    expect_as_native(row.c, session.native[row.index],
                     session.work + "/native/" + dos_folder_of(row.index), dos, printed);
}

INSTANTIATE_TEST_SUITE_P(freedos, freedos_table, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<table_row> &row) {
                             return row.param.c.name + (row.param.drive[0] == 'B'
                                                            ? "_on_fat12_floppy"
                                                            : "_on_fat16_disk");
                         });

} // namespace
