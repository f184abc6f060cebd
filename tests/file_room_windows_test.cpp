// What Windows tells of a file's room through its handle, against what
// the test sees through the file's folder and its volume's root: the
// same free space (within what other tests write meanwhile), cluster and
// serial number, and the file system the root names, among those whose
// names the tool knows (wine names its folders NTFS).
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <windows.h>

#include "host/file_access.hpp"
#include "support/scratch.hpp"

namespace {

constexpr std::uint64_t mib = std::uint64_t{1} << 20;

TEST(windows_file_room, figures_are_those_of_the_files_folder_and_volume)
{
    std::string dir = make_scratch_dir();
    std::string path = dir + "\\file";
    write_bytes(path, "");
    int handle = -1;
    ASSERT_TRUE(file_open_read_only(path.c_str(), &handle));
    file_room room = {};
    file_room_of(handle, &room);
    EXPECT_TRUE(file_close(handle));

    ULARGE_INTEGER available;
    ASSERT_NE(GetDiskFreeSpaceExA((dir + "\\").c_str(), &available, nullptr, nullptr), 0);
    char root[MAX_PATH];
    ASSERT_NE(GetVolumePathNameA(dir.c_str(), root, MAX_PATH), 0);
    char name[MAX_PATH + 1];
    DWORD serial = 0;
    ASSERT_NE(
        GetVolumeInformationA(root, nullptr, 0, &serial, nullptr, nullptr, name, MAX_PATH + 1), 0);
    DWORD sectors = 0;
    DWORD sector_bytes = 0;
    DWORD free_clusters = 0;
    DWORD clusters = 0;
    ASSERT_NE(GetDiskFreeSpaceA(root, &sectors, &sector_bytes, &free_clusters, &clusters), 0);
    remove_tree(dir);

    ASSERT_TRUE(room.free_space.known);
    std::uint64_t seen = available.QuadPart;
    std::uint64_t told = room.free_space.bytes;
    EXPECT_LE(told > seen ? told - seen : seen - told, 64 * mib)
        << "told " << told << ", seen " << seen;
    ASSERT_NE(room.volume_kind, nullptr) << name;
    EXPECT_STREQ(room.volume_kind, name);
    std::string kind = name;
    EXPECT_EQ(room.volume_limit.known, kind == "FAT" || kind == "FAT32");
    if (room.volume_limit.known) {
        EXPECT_EQ(room.volume_limit.bytes, 0xFFFFFFFFu);
    }
    EXPECT_FALSE(room.size_limit.known);
    // The cluster's bytes, and the volume's serial number as its identity.
    EXPECT_EQ(room.unit, std::uint64_t{sectors} * sector_bytes);
    EXPECT_TRUE(room.volume.known);
    EXPECT_EQ(room.volume.bytes, serial);
}

} // namespace
