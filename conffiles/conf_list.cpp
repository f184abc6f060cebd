#include "conffiles/conf_list.hpp"

#include <cstring>

#include "conffiles/file_access.hpp"
#include "text/trim.hpp"

namespace {

constexpr unsigned char carriage_return = 0x0D;
constexpr unsigned char line_feed = 0x0A;
constexpr unsigned char end_of_data = 0x1A; // Ctrl-Z

// One line as it is taken apart, byte by byte.
struct line_scan {
    bool text_ended;      // a NUL was seen: the rest of the line is dropped
    std::uint64_t taken;  // bytes of the name so far, trailing blanks included
    std::uint64_t length; // bytes up to the last non-whitespace byte
};

void take_byte(line_scan *scan, conf_name *name, unsigned char byte)
{
    if (scan->text_ended)
        return;
    if (byte == 0) {
        scan->text_ended = true;
        return;
    }
    if (scan->taken == 0 && is_space_byte(byte))
        return; // leading whitespace
    if (scan->taken < conf_name_kept)
        name->text[scan->taken] = static_cast<char>(byte);
    scan->taken++;
    if (!is_space_byte(byte))
        scan->length = scan->taken;
}

// Refills the block; false at the end of the data or on a read error.
bool refill(conf_list *list, bool *failed)
{
    if (list->data_ended)
        return false;
    long long got = file_read(list->handle, list->block, list_block_size);
    if (got <= 0) {
        list->data_ended = true;
        *failed = got < 0;
        return false;
    }
    list->block_length = static_cast<std::size_t>(got);
    list->block_next = 0;
    return true;
}

// Most lines lie wholly in the block and hold no NUL, Ctrl-Z or CR but
// the one before their line feed. Such a line needs none of the
// byte-by-byte rules: it is taken in one piece and trimmed at both ends.
// Scanning it byte by byte, branching on letters and blanks, was the
// largest cost per conf outside the two record writes.
bool take_plain_line(conf_list *list, line_scan *scan, conf_name *name)
{
    const unsigned char *start = list->block + list->block_next;
    const void *found = std::memchr(start, line_feed, list->block_length - list->block_next);
    if (found == nullptr)
        return false;
    std::size_t size = static_cast<std::size_t>(static_cast<const unsigned char *>(found) - start);
    std::size_t end = size > 0 && start[size - 1] == carriage_return ? size - 1 : size;
    for (std::size_t i = 0; i < end; i++)
        if (start[i] == 0 || start[i] == carriage_return || start[i] == end_of_data)
            return false; // left to the byte-by-byte rules

    std::size_t first = 0;
    while (first < end && is_space_byte(start[first]))
        first++;
    while (end > first && is_space_byte(start[end - 1]))
        end--;
    std::size_t length = end - first;
    std::memcpy(name->text, start + first, length < conf_name_kept ? length : conf_name_kept);
    scan->length = length;
    list->block_next += size + 1;
    return true;
}

// Scans one line into name. False when the data ended (or failed) with
// no name pending; a last line without a line feed still counts.
bool scan_line(conf_list *list, line_scan *scan, conf_name *name, bool *failed)
{
    if (take_plain_line(list, scan, name))
        return true;
    for (;;) {
        if (list->block_next == list->block_length && !refill(list, failed))
            return scan->length > 0 && !*failed;
        unsigned char byte = list->block[list->block_next++];
        if (byte == carriage_return)
            continue;
        if (byte == end_of_data) {
            list->data_ended = true;
            list->block_next = list->block_length;
            return scan->length > 0;
        }
        if (byte == line_feed)
            return true;
        take_byte(scan, name, byte);
    }
}

} // namespace

void conf_list_start(conf_list *list, int handle)
{
    list->handle = handle;
    list->block_length = 0;
    list->block_next = 0;
    list->data_ended = false;
}

list_status read_conf_name(conf_list *list, conf_name *name)
{
    bool failed = false;

    for (;;) {
        line_scan scan = {false, 0, 0};
        if (!scan_line(list, &scan, name, &failed))
            return failed ? list_status::read_error : list_status::end;
        if (scan.length == 0)
            continue; // blank line
        std::uint64_t kept = scan.length < conf_name_kept ? scan.length : conf_name_kept;
        name->text[kept] = '\0';
        name->length = scan.length;
        return list_status::name;
    }
}
