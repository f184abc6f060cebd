// The one gate to DOS: int 21h with the registers the tool's calls use.
// A .COM program has one segment, so DS and ES are the program's own and
// a pointer's offset is its whole address.
#ifndef VANTORIS_DOS_DOS_CALL_HPP
#define VANTORIS_DOS_DOS_CALL_HPP

#include <cstddef>
#include <cstdint>

// DOS moves at most 64 KiB less one byte in a call.
constexpr std::size_t dos_transfer_max = 0xFFFF;

struct dos_registers {
    std::uint16_t ax;
    std::uint16_t bx;
    std::uint16_t cx;
    std::uint16_t dx;
    std::uint16_t si = 0; // DS:SI and ES:DI, given to DOS but not taken back
    std::uint16_t di = 0;
};

// Calls int 21h with the registers and leaves DOS's results in them;
// false when DOS sets the carry flag, its sign of failure.
bool dos_call(dos_registers *registers);

// AH=40h: writes size bytes at the handle's position (a size of 0 would
// cut the file there); true only when DOS wrote every byte, fewer
// meaning a full disk.
bool dos_write(std::uint16_t handle, const void *data, std::uint16_t size);

// AX=4200h: moves the handle to position, from the start of the file;
// true only when DOS reports that position (none at or past 4 GiB).
bool dos_seek(int handle, std::uint64_t position);

// AX=4202h: moves the handle to the end of the file and gives that end.
bool dos_file_end(int handle, std::uint64_t *end);

// AX=4400h: the handle's device information, in info.
constexpr std::uint16_t is_device = 0x80;      // a device (console, printer, NUL), not a file
constexpr std::uint16_t is_null_device = 0x04; // with is_device: NUL
bool dos_device_info(int handle, std::uint16_t *info);

// The offset of a pointer within the program's segment, as DS:DX takes it.
std::uint16_t near_offset(const void *pointer);

#endif
