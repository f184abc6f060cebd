/*
 * Drives the host's FAT tools as child processes to build, fill, read back and check disk images.
 * The two makers return a fat_disk, whose image name and byte offset the other functions turn into
 * the tools' own addressing; an emptied image name marks a disk that could not be made. The
 * command helper runs a tool in the image's folder, where program.out and program.err carry its
 * output to the error texts and to free_bytes, so images in one folder must not be worked on at
 * the same time. read_tail pipes mcopy's output instead, and cluster_bytes reads the image
 * directly.
 */
#include "freedos/fat_image.hpp"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "support/dos_reference.hpp"
#include "support/launch.hpp"
#include "support/scratch.hpp"

namespace fs = std::filesystem;

namespace {

// mtools' name of the disk: IMAGE, or IMAGE@@OFFSET for a partition.
std::string mtools_drive(const fat_disk &disk)
{
    // The offset is in bytes, so a partition at 1 MiB of c.img gives c.img@@1048576.
    return disk.offset == 0 ? disk.image : disk.image + "@@" + std::to_string(disk.offset);
}

// Runs program in the image's folder; on failure says what failed.
bool command(const std::string &program, const std::vector<std::string> &args,
             const std::string &image, std::string *failure)
{
    std::string dir = fs::path(image).parent_path().string();
    if (run_in(program, args, dir) == 0)
        return true;
    *failure = program + " failed on " + image + ": " + read_bytes(dir + "/program.err");
    return false;
}

// sfdisk reads the partition table from its standard input.
bool partition(const std::string &image, const char *type, std::string *failure)
{
    std::string dir = fs::path(image).parent_path().string();
    // start counts sectors of 512 bytes: 2048 * 512 = 1048576, the byte offset make_hard_disk puts
    // in its fat_disk. With no size given, the partition takes the rest of the disk.
    write_bytes(dir + "/table.sfdisk", std::string("start=2048, type=") + type + "\n");
    launch_options options;
    options.tool = "sfdisk";
    options.args = {"-q", image};
    options.out_path = dir + "/program.out";
    options.err_path = dir + "/program.err";
    options.in_fd = open((dir + "/table.sfdisk").c_str(), O_RDONLY);
    int status = exit_status_of(launch_and_wait(options));
    // sfdisk reads the table through this descriptor, so it is closed only after the tool has
    // ended.
    close(options.in_fd);
    if (status == 0)
        return true;
    *failure = "sfdisk failed on " + image + ": " + read_bytes(dir + "/program.err");
    return false;
}

} // namespace

fat_disk make_floppy(const std::string &image, std::string *failure)
{
    fat_disk disk{image, 0};
    // -C has mformat create the image file itself, so nothing is written beforehand as
    // make_hard_disk does.
    if (!command("mformat", {"-C", "-f", "1440", "-i", image, "::"}, image, failure))
        disk.image.clear();
    return disk;
}

fat_disk make_hard_disk(const std::string &image, std::uint64_t size_mib, int fat_bits,
                        int cluster_kib, std::string *failure)
{
    fat_disk disk{image, std::uint64_t{1} << 20};
    write_bytes(image, "");
    // Shifting by 20 turns MiB into bytes: 64 becomes 67108864. The empty write before it drops
    // the content of an older image, so the new length reads as zeros.
    fs::resize_file(image, size_mib << 20);
    std::vector<std::string> args = {"-F", std::to_string(fat_bits), "--offset", "2048"};
    // -s counts sectors of 512 bytes, two to a KiB: a cluster_kib of 2 gives -s 4.
    if (cluster_kib != 0)
        args.insert(args.end(), {"-s", std::to_string(cluster_kib * 2)});
    args.push_back(image);
    // The partition type must agree with fat_bits, 0e for FAT16 and 0c for FAT32. mkfs.fat does
    // not run once sfdisk has failed, so *failure keeps the first reason.
    if (!partition(image, fat_bits == 16 ? "0e" : "0c", failure) ||
        !command("mkfs.fat", args, image, failure))
        disk.image.clear();
    return disk;
}

bool put_tree(const fat_disk &disk, const std::string &host_dir, std::string *failure)
{
    std::vector<std::string> args = {"-s", "-o", "-i", mtools_drive(disk)};
    for (const fs::directory_entry &entry : fs::directory_iterator(host_dir))
        args.push_back(entry.path().string());
    // Four arguments are the options alone, so host_dir was empty: that counts as success, and
    // mcopy is not run without sources. The number must follow the list above.
    if (args.size() == 4)
        return true;
    args.push_back("::");
    return command("mcopy", args, disk.image, failure);
}

bool get_tree(const fat_disk &disk, const std::string &host_dir, std::string *failure)
{
    return command("mcopy", {"-s", "-n", "-i", mtools_drive(disk), "::*", host_dir}, disk.image,
                   failure);
}

bool set_read_only(const fat_disk &disk, const std::string &dos_path, std::string *failure)
{
    return command("mattrib", {"-i", mtools_drive(disk), "+r", "::" + dos_path}, disk.image,
                   failure);
}

bool delete_file(const fat_disk &disk, const std::string &dos_path, std::string *failure)
{
    return command("mdel", {"-i", mtools_drive(disk), "::" + dos_path}, disk.image, failure);
}

bool read_tail(const fat_disk &disk, const std::string &dos_path, std::size_t count,
               std::string *tail, std::uint64_t *size, std::string *failure)
{
    // The names are the test's own: nothing in them needs quoting.
    std::string command_line = "mcopy -n -i '" + mtools_drive(disk) + "' '::" + dos_path + "' -";
    FILE *pipe = popen(command_line.c_str(), "r"); // NOLINT(cert-env33-c): the test's own names
    if (pipe == nullptr) {
        *failure = "cannot run " + command_line;
        return false;
    }
    static char block[1 << 16];
    *size = 0;
    tail->clear();
    // Cutting the front after each block keeps the newest count bytes, so tail never exceeds count
    // plus one block. With count 10, a first block of 65536 bytes leaves its last 10, while *size
    // has grown by 65536.
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, pipe)) > 0;) {
        *size += got;
        tail->append(block, got);
        if (tail->size() > count)
            tail->erase(0, tail->size() - count);
    }
    // mcopy's exit status is known only when the pipe is closed, so on failure *size and *tail may
    // already hold part of the file.
    if (pclose(pipe) != 0) {
        *failure = command_line + " failed";
        return false;
    }
    return true;
}

bool free_bytes(const fat_disk &disk, std::uint64_t *free, std::string *failure)
{
    if (!command("mdir", {"-i", mtools_drive(disk), "::"}, disk.image, failure))
        return false;
    // The last line: "   N bytes free", N grouped by spaces.
    std::string out = read_bytes(fs::path(disk.image).parent_path().string() + "/program.out");
    std::size_t end = out.rfind(" bytes free");
    if (end == std::string::npos)
        return false;
    // With no newline before the match, rfind gives npos and start + 1 wraps to 0, the first
    // character.
    std::size_t start = out.rfind('\n', end);
    std::string digits;
    // Keeping only the digits joins the groups: "1 213 952" gives 1213952.
    for (std::size_t i = start + 1; i < end; i++)
        if (out[i] >= '0' && out[i] <= '9')
            digits += out[i];
    *free = std::strtoull(digits.c_str(), nullptr, 10);
    return !digits.empty();
}

bool cluster_bytes(const fat_disk &disk, std::uint64_t *cluster, std::string *failure)
{
    std::ifstream image(disk.image, std::ios::binary);
    unsigned char boot[14] = {};
    image.seekg(static_cast<std::streamoff>(disk.offset));
    if (!image.read(reinterpret_cast<char *>(boot), sizeof boot)) {
        *failure = "cannot read the boot sector of " + disk.image;
        return false;
    }
    // Bytes per sector at 11 (little-endian), sectors per cluster at 13.
    *cluster = std::uint64_t{boot[13]} * (boot[11] | std::uint64_t{boot[12]} << 8);
    // Bytes 00 02 at 11 and 4 at 13 give 512 * 4 = 2048. Zero cannot be a cluster's size, so it
    // counts as failure.
    return *cluster != 0;
}

bool disk_consistent(const fat_disk &disk, std::string *failure)
{
    if (disk.offset != 0) {
        *failure = "fsck.fat checks a whole image, not a partition";
        return false;
    }
    std::string dir = fs::path(disk.image).parent_path().string();
    // -n makes fsck.fat report without repairing, so the image stays as DOS left it. Its findings
    // go to standard output, hence program.out below.
    if (run_in("fsck.fat", {"-n", disk.image}, dir) == 0)
        return true;
    *failure = "fsck.fat -n: " + read_bytes(dir + "/program.out");
    return false;
}
