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

constexpr std::uint64_t mib = 1024 * 1024;

file_room room_of(const std::string &path)
{
    file_room room = {{true, 1}, {true, 1}, {true, 1}, "unset"};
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

// Other tests may write beside this one, so the drop is checked within
// a margin: a figure in blocks, kilobytes or clusters, or one of another
// volume, misses it by far.
TEST(file_room, free_space_is_the_volumes_and_shrinks_as_a_file_grows)
{
    std::string dir = make_scratch_dir();
    std::string path = dir + "/growing";
    write_bytes(path, "");

    file_room before = room_of(path);
    write_bytes(path, incompressible(32 * mib));
    file_room after = room_of(path);
    remove_tree(dir);

    ASSERT_TRUE(before.free_space.known);
    ASSERT_TRUE(after.free_space.known);
    ASSERT_GE(before.free_space.bytes, 32 * mib);
    std::uint64_t drop = before.free_space.bytes - after.free_space.bytes;
    EXPECT_GE(drop, 16 * mib) << before.free_space.bytes << " then " << after.free_space.bytes;
    EXPECT_LE(drop, 48 * mib) << before.free_space.bytes << " then " << after.free_space.bytes;
    // The same file system both times, and one whose largest file, if
    // told, holds the file as it now is.
    EXPECT_EQ(before.volume_kind == nullptr, after.volume_kind == nullptr);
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
}

} // namespace
