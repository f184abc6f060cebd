// DOS file access through int 21h handles. DOS positions are 32 bits
// (CX:DX), as both file formats address. Records are written by
// dos_write_record, which each program brings (dos/record_write.hpp).
#include "host/file_calls.hpp"

#include "dos/dos_call.hpp"
#include "dos/file_open.hpp"
#include "dos/record_write.hpp"

namespace {

constexpr std::uint16_t invalid_function = 0x01;
constexpr std::uint16_t access_denied = 0x05;
constexpr std::uint16_t sharing_violation = 0x20;

// What DOS answered the last open that failed; 0 after one that worked.
std::uint16_t open_error;
// Whether a DOS of 7.10 or later refused the extended open.
bool extended_refused;

// DOS's version, major then minor.
std::uint16_t dos_version()
{
    dos_registers call = {0x3000, 0, 0, 0};

    dos_call(&call);
    return static_cast<std::uint16_t>((call.ax << 8) | (call.ax >> 8));
}

// Every open, in mode (the access in bits 0 to 2, the sharing in bits
// 4 to 6). On DOS 7.10 and later, the first with FAT32, AX=6C00h with
// the extended-size flag (BH bit 4), as AH=3Dh there takes a file only
// to 2 GiB less one and refuses to open a larger one; action 01h opens
// a file that exists and fails otherwise. AH=3Dh before 7.10, whose
// extended open (4.0 to 7.0) has no such flag and no FAT32 to need it,
// and where 6C00h is refused as an invalid function (then not asked
// again). DOS never creates or truncates a file here.
bool open_in_mode(const char *path, std::uint8_t mode, int *handle)
{
    dos_registers call = {0x6C00, static_cast<std::uint16_t>(0x1000 | mode), 0, 0x0001,
                          near_offset(path)};

    bool extended = !extended_refused && dos_version() >= 0x070A;
    bool done = false;
    if (extended) {
        done = dos_call(&call);
        extended_refused = !done && call.ax == invalid_function;
    }
    if (!extended || extended_refused) {
        call = {static_cast<std::uint16_t>(0x3D00 | mode), 0, 0, near_offset(path)};
        done = dos_call(&call);
    }
    open_error = done ? 0 : call.ax;
    if (done)
        *handle = call.ax;
    return done;
}

// AX=3D42h's mode: reading and writing (2), deny none (40h), so no
// lock, also under SHARE or on a network; a missing or read-only file
// fails.
bool host_open_existing(const char *path, int *handle)
{
    return open_in_mode(path, 0x42, handle);
}

// A DOS pipe is a temporary file that the first program has finished
// writing, so the list opens as the record files do.
bool host_open_list(const char *path, int *handle)
{
    return host_open_existing(path, handle);
}

long long host_read(int handle, void *buffer, std::size_t size)
{
    // NUL reads as empty, as on other hosts; DOS itself says every read
    // of it filled the buffer, so a list on NUL would never end.
    std::uint16_t info = 0;
    if (dos_device_info(handle, &info) &&
        (info & (is_device | is_null_device)) == (is_device | is_null_device))
        return 0;
    // A shorter read is allowed.
    std::size_t count = size > dos_transfer_max ? dos_transfer_max : size;
    dos_registers call = {0x3F00, static_cast<std::uint16_t>(handle),
                          static_cast<std::uint16_t>(count), near_offset(buffer)};

    if (!dos_call(&call))
        return -1;
    return call.ax;
}

bool host_close(int handle)
{
    dos_registers call = {0x3E00, static_cast<std::uint16_t>(handle), 0, 0};

    return dos_call(&call);
}

// Reading (0), deny none (40h).
bool host_open_read_only(const char *path, int *handle)
{
    return open_in_mode(path, 0x40, handle);
}

// Another program's open of the file (in compatibility mode, or denying
// writes) shuts out a deny-none open for writing under SHARE or on a
// network: error 20h, or 05h, which a read-only file or a folder also
// gives (AX=4300h: their attribute bits 0 and 4).
bool host_open_shut_out(const char *path)
{
    if (open_error == sharing_violation)
        return true;
    dos_registers call = {0x4300, 0, 0, near_offset(path)};
    return open_error == access_denied && dos_call(&call) && (call.cx & 0x11) == 0;
}

// DOS tells a size only by moving to the end, where the handle is left:
// every read after it seeks first.
bool host_size(int handle, std::uint64_t *size)
{
    std::uint16_t info = 0;

    // A device has no size.
    if (!dos_device_info(handle, &info) || (info & is_device) != 0)
        return false;
    return dos_file_end(handle, size);
}

// AH=60h: the canonical name of a path (drive, the whole directory, the
// name in upper case), which is one text however the file was named.
bool canonical_name(const char *path, char name[128])
{
    dos_registers call = {0x6000, 0, 0, 0, near_offset(path), near_offset(name)};

    return dos_call(&call);
}

bool host_same(const char *path_a, int, const char *path_b, int, bool *same)
{
    char name_a[128] = {};
    char name_b[128] = {};

    if (!canonical_name(path_a, name_a) || !canonical_name(path_b, name_b))
        return false;
    std::size_t i = 0;
    while (name_a[i] == name_b[i] && name_a[i] != '\0')
        i++;
    *same = name_a[i] == name_b[i];
    return true;
}

} // namespace

const file_calls host_file_calls = {
    host_open_existing, host_open_list,   host_open_read_only, host_size, dos_seek,
    host_read,          dos_write_record, host_close,          host_same, host_file_room,
    dos_commit,         dos_disk_reset,   host_open_shut_out};

bool dos_opens_past_2_gib()
{
    return !extended_refused;
}
