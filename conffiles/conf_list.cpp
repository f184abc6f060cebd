#include "conffiles/conf_list.hpp"

#include <cstring>

#include "host/file_access.hpp"
#include "text/trim.hpp"

namespace {

// One line as it is taken apart; a line may span several blocks.
struct line_scan {
    bool text_ended;     // a NUL was seen: the rest of the line is dropped
    bool text_past_kept; // text (not only whitespace) came after the kept bytes
    std::size_t taken;   // bytes of the name so far, leading whitespace passed over
};

// The bytes that the text rules are about; all others are text.
bool is_rule_byte(unsigned char byte)
{
    return byte <= end_of_data && (byte == 0 || byte == carriage_return || byte == end_of_data);
}

// A run of text bytes of the line: leading whitespace is passed over, the
// first conf_name_kept bytes are kept, and of the rest only whether it
// holds more than whitespace counts.
void take_text(line_scan *scan, conf_name *name, const unsigned char *text, std::size_t size)
{
    std::size_t i = scan->taken == 0 ? leading_space_length(text, size) : 0;
    std::size_t room = conf_name_kept - scan->taken;
    std::size_t kept = size - i < room ? size - i : room;
    std::memcpy(name->text + scan->taken, text + i, kept);
    scan->taken += kept;
    for (i += kept; i < size && !scan->text_past_kept; i++)
        scan->text_past_kept = !is_space_byte(text[i]);
}

// The text rules, for the bytes of one line up to its line feed or the
// end of the block: every CR goes, a Ctrl-Z ends the data, a NUL ends the
// line's text. False when a Ctrl-Z ended the data.
bool take_span(line_scan *scan, conf_name *name, const unsigned char *span, std::size_t size)
{
    std::size_t i = 0;

    for (;;) {
        std::size_t text = i;
        while (i < size && !is_rule_byte(span[i]))
            i++;
        if (i > text && !scan->text_ended)
            take_text(scan, name, span + text, i - text);
        if (i == size)
            return true;
        unsigned char byte = span[i++];
        if (byte == end_of_data)
            return false;
        if (byte == 0)
            scan->text_ended = true;
    }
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
    if (list->watch != nullptr)
        list->watch->block_read(list->watch->context, list->block, list->block_length);
    return true;
}

// Takes one line into scan, block by block. False when the data ended
// (or failed) with no name pending; a last line without a line feed
// still counts.
bool scan_line(conf_list *list, line_scan *scan, conf_name *name, bool *failed)
{
    for (;;) {
        if (list->block_next == list->block_length && !refill(list, failed))
            return scan->taken > 0 && !*failed;
        const unsigned char *start = list->block + list->block_next;
        std::size_t rest = list->block_length - list->block_next;
        const auto *found = static_cast<const unsigned char *>(std::memchr(start, line_feed, rest));
        std::size_t size = found == nullptr ? rest : static_cast<std::size_t>(found - start);
        if (!take_span(scan, name, start, size)) {
            list->data_ended = true; // for good: nothing after a Ctrl-Z is read
            list->block_next = list->block_length;
            return true;
        }
        list->block_next += found == nullptr ? size : size + 1;
        if (found != nullptr)
            return true;
    }
}

} // namespace

void conf_list_start(conf_list *list, int handle)
{
    list->handle = handle;
    list->block_length = 0;
    list->block_next = 0;
    list->data_ended = false;
    list->watch = nullptr;
}

list_status read_conf_name(conf_list *list, conf_name *name)
{
    bool failed = false;

    for (;;) {
        line_scan scan = {false, false, 0};
        if (!scan_line(list, &scan, name, &failed))
            return failed ? list_status::read_error : list_status::end;
        name->text[scan.taken] = '\0';
        // Trailing whitespace is the name's end only when no text follows
        // it beyond the kept bytes; otherwise it lies inside the name.
        if (!scan.text_past_kept)
            rtrim(name->text);
        if (name->text[0] != '\0') {
            name->cut = scan.text_past_kept;
            return list_status::name;
        }
        // A line that a Ctrl-Z cut short ends the data, not a blank line.
        if (list->watch != nullptr && !list->data_ended)
            list->watch->blank_lines++;
    }
}
