// What file_room_of tells under FreeDOS, through ROOM.COM: the free
// space that mtools counts on the image (past 2 GiB on the FAT32 disk,
// which only AX=7303h tells), the FAT's width and the largest file it
// holds, the cluster its boot sector gives and the drive, of a file on
// a FAT12 floppy, a FAT16 and a FAT32 disk; nothing of the null device. Each session's outputs go
// to the boot floppy A:, so that no output file takes room on a drive it measures.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "freedos/fat_image.hpp"
#include "freedos/freedos_boot.hpp"
#include "freedos/freedos_paths.hpp"

namespace {

namespace fs = std::filesystem;

// ROOM.COM's lines for a file on a FAT of this kind, in clusters of
// unit bytes, on drive (0: A:).
bytes room_lines(std::uint64_t free, const std::string &limit, const std::string &kind,
                 std::uint64_t unit, int drive)
{
    return "free " + std::to_string(free) + "\r\nsize unknown\r\nlimit " + limit + "\r\nkind " +
           kind + "\r\nunit " + std::to_string(unit) + "\r\nvolume " + std::to_string(drive) +
           "\r\n";
}

const char no_room[] = "free unknown\r\nsize unknown\r\nlimit unknown\r\nkind unknown\r\n"
                       "unit unknown\r\nvolume unknown\r\n";

const std::string below_2_gib = "2147483647";
const std::string below_4_gib = "4294967295";

// A disk holding one small file, FILE, the free space mtools then
// counts on it, and its cluster.
bool with_file(const fat_disk &disk, const std::string &dir, std::uint64_t *free,
               std::uint64_t *cluster, std::string *failure)
{
    const std::string files = dir + "/files";
    fs::create_directories(files);
    write_bytes(files + "/FILE", bytes(3000, 'x'));
    return !disk.image.empty() && put_tree(disk, files, failure) &&
           free_bytes(disk, free, failure) && cluster_bytes(disk, cluster, failure);
}

// Boots with the disks given and runs ROOM.COM on each path, its output
// to A:\ROOMn.TXT; gives what each printed. A path may come after
// FAKEDOS.COM's version and options ("7.10 /R|C:\FILE"): ROOM.COM then
// runs under it, and its log follows.
std::vector<bytes> rooms_under_freedos(freedos_session boot,
                                       const std::vector<std::string> &paths_on_dos,
                                       std::string *failure)
{
    std::vector<bytes> printed;
    for (std::size_t i = 0; i < paths_on_dos.size(); i++) {
        const std::string &path = paths_on_dos[i];
        std::size_t bar = path.find('|');
        std::string line = bar == std::string::npos ? "A:\\ROOM.COM " + path
                                                    : "A:\\FAKEDOS.COM " + path.substr(0, bar) +
                                                          " A:\\ROOM.COM " + path.substr(bar + 1);
        boot.autoexec += line + " > A:\\ROOM" + std::to_string(i) + ".TXT\r\n";
    }
    boot.programs = {{"ROOM.COM", paths.room}, {"FAKEDOS.COM", paths.fake_dos}};
    if (!boot_freedos(boot, failure))
        return printed;
    const std::string back = boot.work + "/back_a";
    fs::create_directories(back);
    if (!get_tree(fat_disk{boot.work + "/boot.img", 0}, back, failure))
        return printed;
    for (std::size_t i = 0; i < paths_on_dos.size(); i++) {
        std::string out = back + "/ROOM" + std::to_string(i) + ".TXT";
        printed.push_back(file_exists(out) ? read_bytes(out) : "ROOM.COM did not run");
    }
    return printed;
}

TEST(freedos_room, floppy_fat16_disk_and_null_device)
{
    freedos_session boot;
    boot.work = session_folder("room_fat16");
    std::string failure;
    std::uint64_t floppy_free = 0;
    std::uint64_t disk_free = 0;
    std::uint64_t floppy_cluster = 0;
    std::uint64_t disk_cluster = 0;
    fat_disk floppy = make_floppy(boot.work + "/b.img", &failure);
    fat_disk disk = make_hard_disk(boot.work + "/c.img", 64, 16, 0, &failure);
    ASSERT_TRUE(with_file(floppy, boot.work + "/b", &floppy_free, &floppy_cluster, &failure))
        << failure;
    ASSERT_TRUE(with_file(disk, boot.work + "/c", &disk_free, &disk_cluster, &failure)) << failure;
    boot.floppy = floppy.image;
    boot.hard_disk = disk.image;

    std::vector<bytes> printed =
        rooms_under_freedos(boot, {"B:\\FILE", "C:\\FILE", "NUL", "5.00 /R|C:\\FILE"}, &failure);
    ASSERT_EQ(failure, "");
    ASSERT_EQ(printed.size(), 4u);
    EXPECT_EQ(printed[0], room_lines(floppy_free, below_2_gib, "FAT12", floppy_cluster, 1));
    EXPECT_EQ(printed[1], room_lines(disk_free, below_2_gib, "FAT16", disk_cluster, 2));
    EXPECT_EQ(printed[2], no_room);
    // On a network drive (AX=440Ah) the server's limits, which it does
    // not tell: not FAT16's.
    EXPECT_EQ(printed[3], no_room + std::string("\r\nopen 3D40"));
}

// A sparse 3 GiB disk: more free space than AH=36h's 16-bit counts
// can tell.
TEST(freedos_room, fat32_disk_with_more_than_2_gib_free)
{
    freedos_session boot;
    boot.work = session_folder("room_fat32");
    std::string failure;
    std::uint64_t disk_free = 0;
    std::uint64_t disk_cluster = 0;
    fat_disk disk = make_hard_disk(boot.work + "/c.img", 3072, 32, 0, &failure);
    ASSERT_TRUE(with_file(disk, boot.work + "/c", &disk_free, &disk_cluster, &failure)) << failure;
    ASSERT_GT(disk_free, std::uint64_t{1} << 31);
    boot.hard_disk = disk.image;

    // FreeDOS itself, a DOS that reports 7.10 and has the extended
    // open, and one whose extended open is refused: its AH=3Dh then
    // takes files to 2 GiB less one byte, as DOS 7.1's does.
    std::vector<bytes> printed =
        rooms_under_freedos(boot, {"C:\\FILE", "7.10|C:\\FILE", "7.10 /N|C:\\FILE"}, &failure);
    ASSERT_EQ(failure, "");
    ASSERT_EQ(printed.size(), 3u);
    const bytes fat32 = room_lines(disk_free, below_4_gib, "FAT32", disk_cluster, 2);
    EXPECT_EQ(printed[0], fat32);
    EXPECT_EQ(printed[1], fat32 + "\r\nopen 6C00 1040 0001");
    EXPECT_EQ(printed[2],
              room_lines(disk_free, below_2_gib, "FAT32 without extended open", disk_cluster, 2) +
                  "\r\nopen 6C00 1040 0001\r\nopen 3D40");
}

} // namespace
