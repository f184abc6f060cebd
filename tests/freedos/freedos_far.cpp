// Positions far past the end of the files under FreeDOS: a conf beyond
// what the FAT16 disk holds, and the gap before a far conf on a disk
// whose free clusters hold old data.
#include <filesystem>
#include <gtest/gtest.h>

#include "freedos/fat_image.hpp"
#include "freedos/single_run.hpp"
#include "freedos/standing_confs.hpp"
#include "support/dos_cases.hpp"
#include "support/run_cases.hpp"

namespace {

single_run far_run(const std::string &start, const bytes &list)
{
    single_run run;
    run.fat_bits = 16;
    run.files = ten_confs();
    run.list = list;
    run.args = {dos_data_name, dos_ext_name, dos_list_name, "5", start};
    run.seconds = 120;
    return run;
}

// Bytes from offset on that are not zero.
std::size_t non_zero_after(const bytes &image, std::size_t offset)
{
    std::size_t count = 0;
    for (std::size_t i = offset; i < image.size(); i++)
        count += image[i] != 0;
    return count;
}

// Conf 200,000's record starts 109 MB into the conf data file: past
// the end of the 64 MiB disk.
TEST(freedos_far, conf_beyond_the_disk_fails_its_write)
{
    single_run run = far_run("200000", "FAR\r\nFARTHER\r\n");
    single_result result = run_on_freedos("beyond_the_disk", run);
    ASSERT_EQ(result.failure, "");
    EXPECT_EQ(result.out, "VANTORIS 1.01\r\n200000 Unable to write cnames.@@@");
    EXPECT_EQ(result.status, 1);
    // The ten confs stay; what the failed write may have added is zeros.
    const conf_files &before = run.files;
    EXPECT_EQ(result.files.data.substr(0, before.data.size()), before.data);
    EXPECT_EQ(result.files.ext.substr(0, before.ext.size()), before.ext);
    EXPECT_EQ(non_zero_after(result.files.data, before.data.size()), 0u);
    EXPECT_EQ(non_zero_after(result.files.ext, before.ext.size()), 0u);
}

// 8 MiB of Z bytes written to the disk and deleted: DOS hands out
// those clusters again, as they are.
bool leave_old_data(const fat_disk &disk, const std::string &dir, std::string *failure)
{
    const std::string old = dir + "/old";
    std::filesystem::create_directories(old);
    write_bytes(old + "/OLD.BIN", bytes(8 * 1024 * 1024, 'Z'));
    return put_tree(disk, old, failure) && delete_file(disk, "OLD.BIN", failure);
}

// Conf 5000 of the ten: gaps of 2.7 MB and 1.3 MB before its records.
TEST(freedos_far, gap_before_a_far_conf_holds_zeros_not_old_data)
{
    single_run run = far_run("5000", "FAR\r\n");
    single_result result = run_on_freedos("old_data", run, leave_old_data);
    ASSERT_EQ(result.failure, "");
    EXPECT_EQ(result.out, "VANTORIS 1.01\r\n5000 ");
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(same_but_conf(result.files, native_after(run.files, run.list, 1, "5", "5000"), -1));
}

} // namespace
