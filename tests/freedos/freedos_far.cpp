// Positions far past the end of the files under FreeDOS: a conf beyond
// what the FAT16 disk holds, and the gap before a far conf on a disk
// whose free clusters hold old data.
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/messages.hpp"
#include "freedos/fat_image.hpp"
#include "freedos/freedos_paths.hpp"
#include "freedos/single_run.hpp"
#include "freedos/standing_confs.hpp"
#include "support/dos_cases.hpp"
#include "support/dos_reference.hpp"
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
    EXPECT_EQ(result.out, std::string(banner_line) + "\r\nUnable to write cnames.@@@");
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
    write_bytes(old + "/OLD.BIN", bytes(std::size_t{8} << 20, 'Z'));
    return put_tree(disk, old, failure) && delete_file(disk, "OLD.BIN", failure);
}

// Conf 5000 of the ten: gaps of 2.7 MB and 1.3 MB before its records.
TEST(freedos_far, gap_before_a_far_conf_holds_zeros_not_old_data)
{
    single_run run = far_run("5000", "FAR\r\n");
    single_result result = run_on_freedos("old_data", run, leave_old_data);
    ASSERT_EQ(result.failure, "");
    EXPECT_EQ(result.out, std::string(banner_line) + "\r\n5000 ");
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(
        same_but_confs(result.files, native_after(run.files, run.list, 1, "5", "5000"), 0, 0));
}

// Conf 200,000: 109 MB of zeros before its conf record, which Ctrl-C
// stops between two blocks, with BREAK off. The file is cut back to
// its end before the fill, nothing is printed for the conf.
TEST(freedos_far, ctrl_c_during_a_gap_fill_cuts_the_file_back)
{
    single_run run = far_run("200000", "FAR\r\n");
    run.disk_mib = 256;
    run.before = "break off\r\n";
    run.ctrl_c = true;
    run.break_delay_ms = 3000; // a few MB into the gap, on a loaded machine too
    single_result result = run_on_freedos("gap_ctrl_c", run);
    ASSERT_EQ(result.failure, "");
    EXPECT_EQ(result.out, "VANTORIS 1.01\r\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(unchanged(result.files, run.files));
}

// The last conf whose record ends within 4 GiB at a record length of
// 548: its conf record starts at 4,294,966,442, its extension record
// at 2,006,407,680.
const std::int64_t edge_conf = 7837530;
const std::uint64_t edge_data = 2 + 7837530ull * 548;
const std::uint64_t edge_ext = 7837530ull * 256;

// Grows CNAMES.@@@ to 4,294,966,442 bytes and CNAMES.ADD to
// 2,006,407,680, where the edge conf's records start, by a write of no
// bytes at each position (DOS then sets the size): DOS allocates the
// clusters without writing them, so the sparse image stays small.
//   MOV DX,data_name; MOV AX,0FCAAh; MOV CX,0FFFFh; CALL grow
//   MOV DX,ext_name; MOV AX,5A00h; MOV CX,7797h; CALL grow
//   MOV AX,4C00h; INT 21h
// grow: PUSH AX; PUSH CX; MOV AX,3D02h; INT 21h; JC failed; MOV BX,AX
//   POP CX; POP DX; MOV AX,4200h; INT 21h; JC failed
//   MOV AX,4000h; XOR CX,CX; INT 21h; JC failed
//   MOV AX,3E00h; INT 21h; JC failed; RET
// failed: MOV AX,4C01h; INT 21h
// data_name: "CNAMES.@@@",0; ext_name: "CNAMES.ADD",0
const char grow_program[] =
    "\xBA\x47\x01\xB8\xAA\xFC\xB9\xFF\xFF\xE8\x11\x00\xBA\x52\x01\xB8\x00\x5A"
    "\xB9\x97\x77\xE8\x05\x00\xB8\x00\x4C\xCD\x21\x50\x51\xB8\x02\x3D\xCD\x21"
    "\x72\x1C\x89\xC3\x59\x5A\xB8\x00\x42\xCD\x21\x72\x11\xB8\x00\x40\x31\xC9"
    "\xCD\x21\x72\x08\xB8\x00\x3E\xCD\x21\x72\x01\xC3\xB8\x01\x4C\xCD\x21\x43"
    "\x4E\x41\x4D\x45\x53\x2E\x40\x40\x40\x00\x43\x4E\x41\x4D\x45\x53\x2E\x41"
    "\x44\x44\x00";

// The last count bytes of a file.
bytes tail_of(const std::string &path, std::size_t count)
{
    bytes tail(count, '\0');
    int fd = open(path.c_str(), O_RDONLY);
    off_t end = lseek(fd, 0, SEEK_END);
    bool read_all =
        pread(fd, &tail[0], count, end - static_cast<off_t>(count)) == static_cast<ssize_t>(count);
    close(fd);
    return read_all ? tail : bytes();
}

TEST(freedos_far, last_conf_within_4_gib_on_fat32)
{
    single_run run;
    // About 50 s of qemu's processor time on a quiet machine, most of it
    // FreeDOS walking the FAT out to 4 GiB; on a loaded one the same work
    // took more than 60 s of it. The limit is for a guest that hangs.
    run.seconds = 300;
    run.fat_bits = 32;
    run.disk_mib = 7168; // 7 GiB
    run.cluster_kib = 32;
    run.files = {conf_data_image(548, 3), ext_image(2)};
    set_template_path(&run.files.data, 1, "C:\\CONFS\\1");
    run.list = "EDGE OF THE RANGE\r\n";
    run.args = {dos_data_name, dos_ext_name, dos_list_name, "1", std::to_string(edge_conf)};
    run.programs = {{"GROW.COM", bytes(grow_program, sizeof grow_program - 1)}};
    run.before = "A:\\GROW.COM\r\n";
    run.tail_only = 548;
    single_result result = run_on_freedos("fat32_edge", run);
    ASSERT_EQ(result.failure, "");
    EXPECT_EQ(result.out, std::string(banner_line) + "\r\n7837530 ");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.data_size, edge_data + 548);
    EXPECT_EQ(result.ext_size, edge_ext + 256);

    // The native tool on sparse files of the same sizes.
    const std::string dir = session_folder("fat32_edge_native");
    write_bytes(dir + "/data", run.files.data);
    write_bytes(dir + "/ext", run.files.ext);
    write_bytes(dir + "/list", run.list);
    std::filesystem::resize_file(dir + "/data", edge_data);
    std::filesystem::resize_file(dir + "/ext", edge_ext);
    ASSERT_EQ(run_in(paths.native_tool,
                     {dir + "/data", dir + "/ext", dir + "/list", "1", std::to_string(edge_conf)},
                     dir),
              0);
    EXPECT_TRUE(result.files.data == tail_of(dir + "/data", 548)) << "the conf record differs";
    EXPECT_TRUE(result.files.ext.substr(548 - 256) == tail_of(dir + "/ext", 256))
        << "the extension record differs";
}

} // namespace
