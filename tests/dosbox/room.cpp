// ROOM.COM FILE, for the DOS runs: opens FILE for looking only and
// prints what file_room_of tells of it, one figure a line ("free
// 1457664", "size unknown", "limit 2147483647", "kind FAT12", "unit
// 512", "volume 1": the drive, 0 for A:). Ends with status 1 when FILE
// cannot be opened.
#include <cstdint>
#include <cstring>

#include "dos/program_name.hpp"
#include "host/file_access.hpp"
#include "host/output.hpp"

extern "C" const char program_name[] = "ROOM";

namespace {

void print(const char *text)
{
    output_text(standard_output(), text, std::strlen(text));
}

void print_figure(const char *name, room_figure figure)
{
    char digits[21];
    char *at = digits + sizeof digits - 1;
    std::uint64_t left = figure.bytes;

    *at = '\0';
    do
        *--at = static_cast<char>('0' + left % 10);
    while ((left /= 10) != 0);
    print(name);
    print(figure.known ? at : "unknown");
    print("\n");
}

} // namespace

int main(int argc, char **argv)
{
    int handle = -1;

    if (argc != 2 || !file_open_read_only(argv[1], &handle))
        return 1;
    file_room room;
    file_room_of(handle, &room);
    print_figure("free ", room.free_space);
    print_figure("size ", room.size_limit);
    print_figure("limit ", room.volume_limit);
    print("kind ");
    print(room.volume_kind != nullptr ? room.volume_kind : "unknown");
    print("\n");
    print_figure("unit ", {room.unit != 0, room.unit});
    print_figure("volume ", room.volume);
    return file_close(handle) ? 0 : 1;
}
