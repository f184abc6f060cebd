// What a POSIX host tells of how far a file may grow, against what the
// test can see for itself: the file size limit a child process is
// given, the free space df reports, and, as root, the exact figures of
// a small file system made for the test (a tmpfs, a loop-mounted FAT
// image; a test that cannot mount one says why it skipped).
#define _FILE_OFFSET_BITS 64

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/file_access.hpp"
#include "support/scratch.hpp"

namespace {

constexpr std::uint64_t mib = std::uint64_t{1} << 20;

file_room room_of(const std::string &path)
{
    file_room room = {};
    int handle = -1;

    EXPECT_TRUE(file_open_read_only(path.c_str(), &handle)) << path;
    if (handle >= 0) {
        file_room_of(handle, &room);
        EXPECT_TRUE(file_close(handle));
    }
    return room;
}

// A command's standard output, or "" with *status nonzero.
std::string command_output(const std::string &command, int *status)
{
    std::string out;
    // NOLINTNEXTLINE(cert-env33-c): the test's own commands and names
    std::FILE *pipe = popen((command + " 2>/dev/null").c_str(), "r");

    *status = -1;
    if (pipe == nullptr)
        return out;
    char chunk[256];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        out.append(chunk, got);
    *status = pclose(pipe);
    return out;
}

// The size limit the child sees, as "known bytes" or "unknown".
std::string size_limit_in_child(const std::string &path, rlim_t soft)
{
    int ends[2];
    if (pipe(ends) != 0)
        return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        struct rlimit limit;
        std::string told = "getrlimit failed";
        if (getrlimit(RLIMIT_FSIZE, &limit) == 0) {
            limit.rlim_cur = soft;
            told = "setrlimit failed";
            if (setrlimit(RLIMIT_FSIZE, &limit) == 0) {
                file_room room = room_of(path);
                told = room.size_limit.known ? "known " + std::to_string(room.size_limit.bytes)
                                             : "unknown";
            }
        }
        ssize_t put = write(ends[1], told.data(), told.size());
        _exit(put == static_cast<ssize_t>(told.size()) ? 0 : 1);
    }
    close(ends[1]);
    std::string told;
    char chunk[64];
    for (ssize_t got; (got = read(ends[0], chunk, sizeof chunk)) > 0;)
        told.append(chunk, static_cast<std::size_t>(got));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return told;
}

// The soft limit is the one a write meets; it is told in bytes, past
// 32 bits too, and an infinite one is no limit at all. Each row lowers
// the limit in a child, which cannot raise it again.
TEST(posix_file_room, size_limit_is_the_processes_soft_file_size_limit)
{
    struct rlimit own;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &own), 0);
    if (own.rlim_max != RLIM_INFINITY)
        GTEST_SKIP() << "the hard file size limit is set: the rows need it unlimited";
    std::string dir = make_scratch_dir();
    std::string path = dir + "/file";
    write_bytes(path, "");
    const struct {
        rlim_t soft;
        const char *told;
    } rows[] = {
        {0, "known 0"},
        {mib + 7, "known 1048583"},
        {rlim_t{5} << 30, "known 5368709120"},
        {RLIM_INFINITY, "unknown"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(size_limit_in_child(path, row.soft), row.told) << row.soft;
    remove_tree(dir);
}

// df (coreutils) reports what an unprivileged user may take, as the
// tool's figure must; both are of the scratch folder's volume. Other
// tests write meanwhile, so within 64 MiB.
TEST(posix_file_room, free_space_is_what_df_reports_as_available)
{
    std::string dir = make_scratch_dir();
    std::string path = dir + "/file";
    write_bytes(path, "");
    file_room room = room_of(path);
    int status = 0;
    std::string out = command_output("df -B1 --output=avail '" + dir + "'", &status);
    remove_tree(dir);
    std::size_t figure_at = out.find('\n');
    if (status != 0 || figure_at == std::string::npos)
        GTEST_SKIP() << "no df that takes -B1 --output=avail";

    std::uint64_t available = std::strtoull(out.c_str() + figure_at + 1, nullptr, 10);
    ASSERT_TRUE(room.free_space.known);
    std::uint64_t told = room.free_space.bytes;
    EXPECT_LE(told > available ? told - available : available - told, 64 * mib)
        << "told " << told << ", df " << available;
}

// A file system mounted for one test, and unmounted after it.
class mounted_file_room : public testing::Test {
protected:
    void SetUp() override
    {
        dir = make_scratch_dir();
        mount_point = dir + "/volume";
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting a file system of known size needs root";
        int status = 0;
        command_output("mkdir '" + mount_point + "'", &status);
        ASSERT_EQ(status, 0);
    }
    void TearDown() override
    {
        int status = 0;
        if (mounted)
            command_output("umount '" + mount_point + "'", &status);
        EXPECT_EQ(status, 0) << mount_point << " stays mounted";
        remove_tree(dir);
    }

    // Skips the test, with the reason, when the host cannot mount it.
    bool mount(const std::string &options)
    {
        int status = 0;
        std::string command = "mount " + options + " '" + mount_point + "'";
        command_output(command, &status);
        mounted = status == 0;
        return mounted;
    }

    std::string dir;
    std::string mount_point;
    bool mounted = false;
};

// A tmpfs of 8 MiB: 8 MiB free while its one file is empty, 7 MiB once
// it holds 1 MiB (a whole number of pages on any host); no FAT, so no
// largest file to tell.
TEST_F(mounted_file_room, tmpfs_of_known_size)
{
    if (!mount("-t tmpfs -o size=8m tmpfs"))
        GTEST_SKIP() << "this host cannot mount a tmpfs";
    std::string path = mount_point + "/file";
    write_bytes(path, "");
    file_room empty = room_of(path);
    write_bytes(path, bytes(mib, 'x'));
    file_room holding = room_of(path);

    EXPECT_TRUE(empty.free_space.known);
    EXPECT_EQ(empty.free_space.bytes, 8 * mib);
    EXPECT_EQ(holding.free_space.bytes, 7 * mib);
    EXPECT_FALSE(holding.volume_limit.known);
    EXPECT_EQ(holding.volume_kind, nullptr);
    // Handed out in pages, on a volume of its own.
    EXPECT_EQ(holding.unit, static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)));
    write_bytes(dir + "/beside", "");
    file_room beside = room_of(dir + "/beside");
    ASSERT_TRUE(holding.volume.known && beside.volume.known);
    EXPECT_NE(holding.volume.bytes, beside.volume.bytes);
}

// A FAT image, whose free space mtools counts from the FAT itself: the
// mounted volume tells the same, and that a FAT holds no file of 4 GiB.
TEST_F(mounted_file_room, fat_image_tells_its_free_space_and_largest_file)
{
    std::string image = dir + "/fat.img";
    int status = 0;
    command_output("truncate -s 16M '" + image + "' && mkfs.fat '" + image + "'", &status);
    if (status != 0)
        GTEST_SKIP() << "no truncate or mkfs.fat to make a FAT image";
    write_bytes(dir + "/file", bytes(5000, 'x'));
    std::string listing = command_output("mcopy -i '" + image + "' '" + dir +
                                             "/file' ::FILE && mdir -i '" + image + "' ::",
                                         &status);
    std::size_t free_at = listing.find(" bytes free");
    if (status != 0 || free_at == std::string::npos)
        GTEST_SKIP() << "no mtools to count the image's free space";
    std::string digits;
    for (std::size_t i = listing.rfind('\n', free_at) + 1; i < free_at; i++)
        if (listing[i] >= '0' && listing[i] <= '9')
            digits += listing[i];
    if (!mount("-o loop '" + image + "'"))
        GTEST_SKIP()
            << "this host cannot loop-mount a FAT image (no vfat driver or no loop device)";

    file_room room = room_of(mount_point + "/FILE");
    EXPECT_TRUE(room.free_space.known);
    EXPECT_EQ(std::to_string(room.free_space.bytes), digits);
    EXPECT_TRUE(room.volume_limit.known);
    EXPECT_EQ(room.volume_limit.bytes, 0xFFFFFFFFu);
    ASSERT_NE(room.volume_kind, nullptr);
    EXPECT_STREQ(room.volume_kind, "FAT");
}

} // namespace
