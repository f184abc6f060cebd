// FAT disk images for qemu, made and read with dosfstools, sfdisk and
// mtools: a 1.44 MB floppy (FAT12), or a hard disk whose one partition
// starts at 1 MiB (FAT16 or FAT32). Each call gives false with a reason
// in *failure when a command fails.
#ifndef VANTORIS_TESTS_FAT_IMAGE_HPP
#define VANTORIS_TESTS_FAT_IMAGE_HPP
#include <cstdint>
#include <string>

struct fat_disk {
    std::string image;
    std::uint64_t offset = 0; // of the FAT volume in the image: 0 on a floppy
};

fat_disk make_floppy(const std::string &image, std::string *failure);

// A sparse image of size_mib MiB; fat_bits 16 or 32; cluster_kib 0 for
// mkfs.fat's own choice.
fat_disk make_hard_disk(const std::string &image, std::uint64_t size_mib, int fat_bits,
                        int cluster_kib, std::string *failure);

// Everything in host_dir into the disk's root, folders and all.
bool put_tree(const fat_disk &disk, const std::string &host_dir, std::string *failure);

// The disk's whole root into host_dir, which exists and is empty.
bool get_tree(const fat_disk &disk, const std::string &host_dir, std::string *failure);

// The DOS read-only attribute on a file of the disk (a DOS path).
bool set_read_only(const fat_disk &disk, const std::string &dos_path, std::string *failure);

// Deletes a file of the disk (a DOS path): its clusters keep their data.
bool delete_file(const fat_disk &disk, const std::string &dos_path, std::string *failure);

// The last count bytes of a file of the disk (a DOS path) and its size,
// read through mtools without a copy of the whole file on the host.
bool read_tail(const fat_disk &disk, const std::string &dos_path, std::size_t count,
               std::string *tail, std::uint64_t *size, std::string *failure);

// fsck.fat -n on a floppy: false, with what it found, when the disk is
// not consistent (a cluster chain longer or shorter than its file's
// size, lost clusters).
bool disk_consistent(const fat_disk &disk, std::string *failure);

// The disk's free bytes, as DOS counts them; false when unknown.
bool free_bytes(const fat_disk &disk, std::uint64_t *free, std::string *failure);

// The bytes of the disk's cluster, from its boot sector.
bool cluster_bytes(const fat_disk &disk, std::uint64_t *cluster, std::string *failure);

#endif
