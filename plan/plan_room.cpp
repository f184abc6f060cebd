/*
 * Sets the end each file would reach against what the host reports. limit_passed and
 * print_limit_reason serve the check made conf by conf, where a passed limit ends the look;
 * print_room_warnings comes afterwards, takes the last conf made and only warns. A figure that is
 * not known never counts against the run, and neither does a write inside the file's present size.
 */
#include "plan/plan_room.hpp"

#include <iterator>

#include "conffiles/conf_data_file.hpp"
#include "conffiles/conf_ext_file.hpp"
#include "core/conf_number.hpp"
#include "core/messages.hpp"
#include "plan/plan_report.hpp"

namespace {

// FAT16, and DOSBox's own drives, take a file of up to 2 GiB less one byte.
constexpr std::uint64_t fat16_file_max = (std::uint64_t{1} << 31) - 1;

bool passes(const room_figure &figure, std::uint64_t end)
{
    // A file of exactly the limit still fits: with a limit of 1000 bytes, an end of 1000 passes
    // nothing and 1001 does.
    return figure.known && end > figure.bytes;
}

std::uint64_t growth(std::uint64_t size, std::uint64_t end)
{
    // The sizes are unsigned: without the test, an end below size would wrap to a huge growth.
    return end > size ? end - size : 0;
}

int print_short_of_space(tool_output *out, std::uint64_t grows, std::uint64_t free)
{
    char grown[decimal_size];
    char left[decimal_size];

    if (grows <= free)
        return 0;
    format_conf_number(static_cast<std::int64_t>(grows), grown);
    format_conf_number(static_cast<std::int64_t>(free), left);
    const char *pieces[] = {"warning: the files grow by ", grown, " bytes, but ", left,
                            " bytes are free"};
    print_pieces_line(out, pieces, std::size(pieces));
    print_line(out, "  the run would stop with \"Unable to write\": make room first");
    return 1;
}

} // namespace

limit limit_passed(const file_room &room, std::uint64_t size, std::uint64_t end)
{
    if (end <= size)
        return limit::none;
    // When both limits are passed, the process's own is the one named.
    if (passes(room.size_limit, end))
        return limit::size;
    return passes(room.volume_limit, end) ? limit::volume : limit::none;
}

void print_limit_reason(tool_output *out, const file_room &room, limit passed)
{
    char bytes[decimal_size];

    if (passed == limit::size) {
        format_conf_number(static_cast<std::int64_t>(room.size_limit.bytes), bytes);
        const char *pieces[] = {"reason: this process may make no file over ", bytes,
                                " bytes (ulimit -f)"};
        print_pieces_line(out, pieces, std::size(pieces));
        return;
    }
    // Anything but limit::size is printed as the volume's limit, so a caller must not come here
    // with limit::none.
    format_conf_number(static_cast<std::int64_t>(room.volume_limit.bytes), bytes);
    const char *kind = room.volume_kind != nullptr ? room.volume_kind : "this volume";
    const char *pieces[] = {"reason: ", kind, " holds no file over ", bytes, " bytes"};
    print_pieces_line(out, pieces, std::size(pieces));
    if (room.volume_limit.bytes == fat16_file_max)
        print_line(out,
                   "  FAT16 and DOSBox refuse a file past 2 GiB; FAT32 takes 4 GiB less 1 byte");
}

// Two files whose volumes report the same free space are taken to share
// one volume, and so its space: the growths are added.
int print_room_warnings(tool_output *out, const run_state *run, const plan_state *plan)
{
    const room_figure &data_free = plan->data_room.free_space;
    const room_figure &ext_free = plan->ext_room.free_space;
    std::uint64_t data_grows = 0;
    std::uint64_t ext_grows = 0;

    if (plan->made > 0) {
        data_grows = growth(plan->files.data_size,
                            end_after(conf_data_layout(run->record_length), plan->last));
        ext_grows = growth(plan->files.ext_size, end_after(ext_layout, plan->last));
    }
    // Growths of 600 and 500 with 1000 bytes free on both: each would fit alone, but the sum of
    // 1100 does not, and one warning is given.
    if (data_free.known && ext_free.known && data_free.bytes == ext_free.bytes)
        return print_short_of_space(out, data_grows + ext_grows, data_free.bytes);
    int warnings = 0;
    if (data_free.known)
        warnings += print_short_of_space(out, data_grows, data_free.bytes);
    if (ext_free.known)
        warnings += print_short_of_space(out, ext_grows, ext_free.bytes);
    return warnings;
}
