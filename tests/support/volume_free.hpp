// The host's own figure of a folder's free space, read by the tests
// beside file_room_of's: statvfs on POSIX, GetDiskFreeSpaceEx on Windows
// (under wine the figure of the Linux folder it maps).
#ifndef VANTORIS_TESTS_VOLUME_FREE_HPP
#define VANTORIS_TESTS_VOLUME_FREE_HPP

#include <cstdint>
#include <string>

// Bytes this user may still write on the volume holding folder; false
// when the host cannot tell.
bool volume_free_bytes(const std::string &folder, std::uint64_t *bytes);

#endif
