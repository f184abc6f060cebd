#include "plan/plan_room.hpp"

#include <iterator>

#include "core/conf_number.hpp"
#include "core/messages.hpp"

namespace {

// FAT16, and DOSBox's own drives, take a file of up to 2 GiB less one byte.
constexpr std::uint64_t fat16_file_max = (std::uint64_t{1} << 31) - 1;

const file_room &room_of(const plan_state *plan, int file)
{
    return file == 0 ? plan->data_room : plan->ext_room;
}

// One volume where the host tells the same identity of both files; where
// it cannot tell, where both show the same free space.
bool one_volume(const file_room &data, const file_room &ext)
{
    if (data.volume.known && ext.volume.known)
        return data.volume.bytes == ext.volume.bytes;
    return data.free_space.known && ext.free_space.known &&
           data.free_space.bytes == ext.free_space.bytes;
}

// The bytes a file of size takes of its volume: whole units, or bytes
// where the unit is not known. Every file system that holds no holes
// (FAT) gives a file all of its units up to its end; one that does may
// take fewer for a file with a gap, never more.
std::uint64_t taken(std::uint64_t size, std::uint64_t unit)
{
    if (unit <= 1)
        return size;
    return (size / unit + (size % unit != 0 ? 1 : 0)) * unit;
}

void print_bytes_line(tool_output *out, const char *before, std::uint64_t bytes, const char *after)
{
    char number[decimal_size];

    format_conf_number(static_cast<std::int64_t>(bytes), number);
    const char *pieces[] = {before, number, after};
    print_pieces_line(out, pieces, std::size(pieces));
}

} // namespace

void start_room(plan_state *plan)
{
    room_track &track = plan->track;

    track.size[0] = plan->files.data_size;
    track.size[1] = plan->files.ext_size;
    track.free[0] = plan->data_room.free_space;
    track.free[1] = plan->ext_room.free_space;
    track.pool[0] = 0;
    track.pool[1] = one_volume(plan->data_room, plan->ext_room) ? 0 : 1;
}

// A write that passes the size limit or the volume's largest file writes
// the bytes before it, and none from a position at or past it: Linux
// refuses a write past the size limit even inside a file already longer.
// One that passes the free space fills the units left.
limit grow_file(plan_state *plan, int file, std::uint64_t position, std::uint64_t end)
{
    const file_room &room = room_of(plan, file);
    std::uint64_t &size = plan->track.size[file];
    const room_figure *limits[] = {&room.size_limit, &room.volume_limit};
    const limit kinds[] = {limit::size, limit::volume};

    for (std::size_t i = 0; i < std::size(limits); i++) {
        const room_figure &most = *limits[i];
        if (!most.known || end <= most.bytes)
            continue;
        if (position < most.bytes && most.bytes > size)
            size = most.bytes;
        return kinds[i];
    }
    if (end <= size)
        return limit::none;
    room_figure &free = plan->track.free[plan->track.pool[file]];
    std::uint64_t held = taken(size, room.unit);
    std::uint64_t needed = taken(end, room.unit) - held;
    if (!free.known || needed <= free.bytes) {
        if (free.known)
            free.bytes -= needed;
        size = end;
        return limit::none;
    }
    size = held + free.bytes;
    free.bytes = 0;
    return limit::space;
}

void print_limit_reason(tool_output *out, const plan_state *plan)
{
    const file_room &room = room_of(plan, plan->limit_file);

    if (plan->limit_passed == limit::size) {
        print_bytes_line(out, "reason: this process may make no file over ", room.size_limit.bytes,
                         " bytes (ulimit -f)");
        return;
    }
    if (plan->limit_passed == limit::space) {
        const char *volume =
            plan->track.pool[1] == 0 ? "reason: the files' volume has " : "reason: its volume has ";
        if (room.unit > 1) {
            char unit[decimal_size];
            format_conf_number(static_cast<std::int64_t>(room.unit), unit);
            char number[decimal_size];
            format_conf_number(static_cast<std::int64_t>(room.free_space.bytes), number);
            const char *pieces[] = {volume, number, " bytes free, in units of ", unit, " bytes"};
            print_pieces_line(out, pieces, std::size(pieces));
        } else {
            print_bytes_line(out, volume, room.free_space.bytes, " bytes free");
        }
        print_line(out, "  free space may change before the run: make room, or look again then");
        return;
    }
    char bytes[decimal_size];
    format_conf_number(static_cast<std::int64_t>(room.volume_limit.bytes), bytes);
    const char *kind = room.volume_kind != nullptr ? room.volume_kind : "this volume";
    const char *pieces[] = {"reason: ", kind, " holds no file over ", bytes, " bytes"};
    print_pieces_line(out, pieces, std::size(pieces));
    if (room.volume_limit.bytes == fat16_file_max)
        print_line(out,
                   "  FAT16 and DOSBox refuse a file past 2 GiB; FAT32 takes 4 GiB less 1 byte");
}
