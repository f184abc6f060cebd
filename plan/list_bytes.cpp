/*
 * Tallies suspicious bytes in a list that arrives in blocks of any size, so whatever may straddle
 * two blocks is carried in list_bytes: a CR awaiting its next byte, a half-matched byte order
 * mark, a line of text not yet ended. count_list_bytes does the work block by block and switches
 * to counting lines of text once a Ctrl-Z is met. The totals that depend on a pending flag are
 * read through lines_after_end and bare_crs_seen, which add the item still open.
 */
#include "plan/list_bytes.hpp"

#include <cstring>

#include "conffiles/conf_list.hpp"
#include "text/trim.hpp"

namespace {

constexpr unsigned char tab = 0x09;
constexpr unsigned char delete_byte = 0x7F;

bool is_control(unsigned char byte)
{
    return (byte < 0x20 && byte != tab && byte != line_feed && byte != carriage_return) ||
           byte == delete_byte;
}

// Bytes after a lead byte that its UTF-8 sequence needs: 0 for anything
// that starts no sequence.
std::size_t sequence_rest(unsigned char byte)
{
    if (byte >= 0xF0)
        return 3;
    if (byte >= 0xE0)
        return 2;
    return byte >= 0xC0 ? 1 : 0;
}

const unsigned char utf8_bom[] = {0xEF, 0xBB, 0xBF};

// Text after the Ctrl-Z: a line counts when it holds a byte that is not
// whitespace, NUL or another Ctrl-Z.
void count_after_end(list_bytes *bytes, const unsigned char *block, std::size_t size)
{
    for (std::size_t i = 0; i < size; i++) {
        unsigned char byte = block[i];
        if (byte == line_feed) {
            bytes->lines_after += bytes->text_after_pending ? 1 : 0;
            bytes->text_after_pending = false;
        } else if (!is_space_byte(byte) && byte != 0 && byte != end_of_data) {
            bytes->text_after_pending = true;
        }
    }
}

void match_bom(list_bytes *bytes, const unsigned char *block, std::size_t size)
{
    // A byte counts only if all before it matched, so a mismatch stops the match for good. When EF
    // BB ends one block, seen is 2 and the next block's first byte is compared with BF.
    for (std::size_t i = 0; i < size && bytes->seen + i < sizeof utf8_bom; i++)
        if (bytes->bom_matched == bytes->seen + i && block[i] == utf8_bom[bytes->seen + i])
            bytes->bom_matched++;
}

} // namespace

bool starts_with_bom(const list_bytes *bytes)
{
    return bytes->bom_matched == sizeof utf8_bom;
}

std::uint64_t lines_after_end(const list_bytes *bytes)
{
    return bytes->lines_after + (bytes->text_after_pending ? 1 : 0);
}

void count_list_bytes(void *context, const unsigned char *block, std::size_t size)
{
    auto *bytes = static_cast<list_bytes *>(context);

    // Must come before seen grows, as it takes seen for the position of the block's first byte.
    match_bom(bytes, block, size);
    bytes->seen += size;
    if (bytes->ended) {
        count_after_end(bytes, block, size);
        return;
    }
    const void *stop = std::memchr(block, end_of_data, size);
    if (stop != nullptr) {
        std::size_t data =
            static_cast<std::size_t>(static_cast<const unsigned char *>(stop) - block);
        count_after_end(bytes, block + data + 1, size - data - 1);
        // From here on only the bytes before the Ctrl-Z are data; those after it were counted just
        // above.
        size = data;
        bytes->ended = true;
    }
    for (std::size_t i = 0; i < size; i++) {
        unsigned char byte = block[i];
        // In UTF-16 a NUL follows every CR: the NULs are the warning there.
        if (bytes->cr_pending && byte != line_feed && byte != 0)
            bytes->bare_crs++;
        bytes->cr_pending = byte == carriage_return;
        // NUL is tested first because is_control is true for it too.
        if (byte == 0)
            bytes->nul_bytes++;
        else if (is_control(byte))
            bytes->control_bytes++;
    }
    // A block that starts with the Ctrl-Z holds no data and leaves ends_in_lf as the block before
    // set it.
    if (size > 0) {
        bytes->any = true;
        bytes->ends_in_lf = block[size - 1] == line_feed;
    }
}

std::uint64_t bare_crs_seen(const list_bytes *bytes)
{
    return bytes->bare_crs + (bytes->cr_pending ? 1 : 0);
}

bool cut_inside_sequence(const char *name, std::size_t length)
{
    const auto *text = reinterpret_cast<const unsigned char *>(name);
    std::size_t continuations = 0;

    // A sequence is at most four bytes: look back over three at most.
    while (continuations < 3 && continuations < length &&
           (text[length - 1 - continuations] & 0xC0) == 0x80)
        continuations++;
    // Empty, or continuation bytes alone: there is no byte before them to look at.
    if (continuations == length)
        return false;
    // Cut when the lead byte needs more than follows it: E2 82 needs 2 and has 1, so true; E2 82
    // AC has both, so false.
    return sequence_rest(text[length - 1 - continuations]) > continuations;
}
