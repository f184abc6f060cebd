// What file_room_of tells under DOSBox, through ROOM.COM: of a file in
// the folder DOSBox mounts as C:, no free space (DOSBox makes one up
// and never holds a write to it) but DOSBox's own limit below 2 GiB;
// of a file on a FAT12 floppy image that DOSBox mounts as A:, the free
// space that mtools counts on it; nothing of the null device.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "dosbox/dosbox_session.hpp"
#include "freedos/fat_image.hpp"
#include "support/dos_reference.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;

TEST(dosbox_room, mounted_folder_floppy_image_and_null_device)
{
    const std::string dos = paths.work + "/room";
    fs::create_directories(dos + "/files");
    write_bytes(dos + "/files/FILE", bytes(3000, 'x'));
    write_bytes(dos + "/FILE", "");
    std::string failure;
    std::uint64_t floppy_free = 0;
    std::uint64_t floppy_cluster = 0;
    launch_as_ordinary_user(false);
    fat_disk floppy = make_floppy(dos + "/FLOPPY.IMG", &failure);
    ASSERT_TRUE(!floppy.image.empty() && put_tree(floppy, dos + "/files", &failure) &&
                free_bytes(floppy, &floppy_free, &failure) &&
                cluster_bytes(floppy, &floppy_cluster, &failure))
        << failure;
    fs::remove_all(dos + "/files");
    fs::copy_file(paths.room, dos + "/ROOM.COM");
    write_bytes(dos + "/RUNS.BAT", "@echo off\r\nimgmount a C:\\FLOPPY.IMG -t floppy\r\n"
                                   "ROOM.COM C:\\FILE > FOLDER.TXT\r\n"
                                   "ROOM.COM A:\\FILE > FLOPPY.TXT\r\n"
                                   "ROOM.COM NUL > DEVICE.TXT\r\nexit\r\n");
    open_up(dos);
    launch_as_ordinary_user(true);
    ASSERT_TRUE(run_dosbox(dos, &failure)) << failure;

    for (const char *out : {"FOLDER.TXT", "FLOPPY.TXT", "DEVICE.TXT"})
        ASSERT_TRUE(file_exists(dos + "/" + out)) << out << ": ROOM.COM did not run";
    EXPECT_EQ(read_bytes(dos + "/FOLDER.TXT"),
              "free unknown\r\nsize unknown\r\nlimit 2147483647\r\nkind DOSBox\r\n"
              "unit unknown\r\nvolume 2\r\n");
    EXPECT_EQ(read_bytes(dos + "/FLOPPY.TXT"), "free " + std::to_string(floppy_free) +
                                                   "\r\nsize unknown\r\nlimit 2147483647\r\n"
                                                   "kind FAT12\r\nunit " +
                                                   std::to_string(floppy_cluster) +
                                                   "\r\nvolume 0\r\n");
    EXPECT_EQ(read_bytes(dos + "/DEVICE.TXT"),
              "free unknown\r\nsize unknown\r\nlimit unknown\r\nkind unknown\r\n"
              "unit unknown\r\nvolume unknown\r\n");
}

} // namespace
