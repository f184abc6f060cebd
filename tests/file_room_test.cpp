// What the host tells of how far an open file may grow, on every host
// that runs the tests natively or under an emulator: the free space is
// that of the file's own volume, in bytes, as the host itself tells it
// for the file's folder, and a handle that is no file on a disk has no
// volume to tell of.
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

#include "host/file_access.hpp"
#include "support/process.hpp"
#include "support/scratch.hpp"
#include "support/volume_free.hpp"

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

// file_room_of's free space beside the host's own figure of the file's
// folder, read just before and just after it. The volume is shared with
// other tests and programs, which write and delete meanwhile, even
// between two readings that agree: an attempt in which all three agree
// to the byte is looked for, up to a hundred times. A figure in blocks,
// kilobytes or clusters, or one of another volume, agrees in none.
void expect_the_hosts_free_space(const std::string &dir, const std::string &path)
{
    std::string seen;
    for (int attempt = 0; attempt < 100; attempt++) {
        std::uint64_t before = 0;
        std::uint64_t after = 0;
        ASSERT_TRUE(volume_free_bytes(dir, &before));
        file_room room = room_of(path);
        ASSERT_TRUE(volume_free_bytes(dir, &after));
        ASSERT_TRUE(room.free_space.known);
        std::uint64_t told = room.free_space.bytes;
        if (before == told && told == after)
            return;
        if (seen.size() < 200)
            seen += " " + std::to_string(before) + "/" + std::to_string(told) + "/" +
                    std::to_string(after);
    }
    ADD_FAILURE() << "never the host's figure read around it (before/told/after):" << seen;
}

// A scratch folder removed however the test ends.
class file_room_file : public testing::Test {
protected:
    void TearDown() override { remove_tree(dir); }
    std::string dir = make_scratch_dir();
};

TEST_F(file_room_file, free_space_is_the_hosts_figure_for_the_files_volume)
{
    std::string path = dir + "/growing";

    write_bytes(path, "");
    expect_the_hosts_free_space(dir, path);
    write_bytes(path, incompressible(32 * mib));
    expect_the_hosts_free_space(dir, path);
    file_room room = room_of(path);

    // A volume that is told, with an allocation unit a power of two,
    // which every host's block and cluster is, and a file system whose
    // largest file, if told, holds the file as it now is.
    EXPECT_TRUE(room.volume.known);
    EXPECT_GE(room.unit, 512u);
    EXPECT_EQ(room.unit & (room.unit - 1), 0u) << room.unit;
    if (room.volume_limit.known) {
        EXPECT_GE(room.volume_limit.bytes, 32 * mib);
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
