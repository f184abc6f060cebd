// What the host tells of how far an open file may grow, on every host
// that runs the tests natively or under an emulator: the free space is
// that of the file's own volume, in bytes (a file that grows by 32 MiB
// takes 32 MiB of it), and a handle that is no file on a disk has no
// volume to tell of.
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

#include "host/file_access.hpp"
#include "support/process.hpp"
#include "support/scratch.hpp"

namespace {

constexpr std::uint64_t mib = std::uint64_t{1} << 20;

file_room room_of(const std::string &path)
{
    file_room room = {{true, 1}, {true, 1}, {true, 1}, "unset", 1, {true, 1}, true};
    int handle = -1;

    EXPECT_TRUE(file_open_read_only(path.c_str(), &handle)) << path;
    if (handle < 0)
        return room;
    file_room_of(handle, &room);
    EXPECT_TRUE(file_close(handle));
    return room;
}

// Bytes no file system can store in less room than they take.
bytes incompressible(std::size_t size)
{
    bytes data(size, '\0');
    std::uint32_t state = 12345;

    for (char &byte : data) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    return data;
}

// The volume is shared with other tests and programs, which write and
// delete meanwhile: an attempt whose drop misses 32 MiB by more than a
// quarter is made again, up to ten times. A figure in blocks, kilobytes or
// clusters, or one of another volume, misses it every time.
TEST(file_room, free_space_is_the_volumes_and_shrinks_as_a_file_grows)
{
    std::string dir = make_scratch_dir();
    std::string path = dir + "/growing";
    const bytes data = incompressible(32 * mib);
    file_room before = {};
    file_room after = {};
    std::string drops;
    bool within = false;

    for (int attempt = 0; attempt < 10; attempt++) {
        write_bytes(path, "");
        before = room_of(path);
        write_bytes(path, data);
        after = room_of(path);
        if (!before.free_space.known || !after.free_space.known)
            break;
        std::uint64_t drop = before.free_space.bytes - after.free_space.bytes;
        drops += " " + std::to_string(drop);
        within = drop >= 24 * mib && drop <= 40 * mib;
        if (within)
            break;
    }
    remove_tree(dir);

    ASSERT_TRUE(before.free_space.known);
    ASSERT_TRUE(after.free_space.known);
    EXPECT_TRUE(within) << "drops of" << drops << " bytes for " << 32 * mib;
    // The same file system both times, and one whose largest file, if
    // told, holds the file as it now is; its allocation unit a power of
    // two, which every host's block and cluster is.
    EXPECT_EQ(before.volume_kind == nullptr, after.volume_kind == nullptr);
    EXPECT_TRUE(after.volume.known);
    EXPECT_EQ(after.volume.bytes, before.volume.bytes);
    EXPECT_GE(after.unit, 512u);
    EXPECT_EQ(after.unit & (after.unit - 1), 0u) << after.unit;
    if (after.volume_limit.known) {
        EXPECT_GE(after.volume_limit.bytes, 32 * mib);
    }
}

// The null device is no file: whatever its pseudo file system says of
// free space is no room for the conf files.
TEST(file_room, a_device_tells_no_volume)
{
    file_room room = room_of(null_device);

    EXPECT_FALSE(room.free_space.known);
    EXPECT_FALSE(room.volume_limit.known);
    EXPECT_EQ(room.volume_kind, nullptr);
    EXPECT_EQ(room.unit, 0u);
    EXPECT_FALSE(room.volume.known);
    // Writes wait for a commit only where the host holds them (DOS).
    EXPECT_EQ(room.writes_held, file_writes_held());
}

} // namespace
