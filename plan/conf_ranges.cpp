/*
 * Turns conf numbers into text in the caller's buffer: one range, or the plan's stored runs joined
 * by separators, each formatted by range_text and added only while it fits.
 */
#include "plan/conf_ranges.hpp"

#include <cstring>

namespace {

const char and_more[] = ", and more";
const char separator[] = ", "; // between two runs

} // namespace

const char *range_text(std::int64_t first, std::int64_t last, char out[range_size])
{
    std::size_t length = format_conf_number(first, out);

    if (last != first) {
        std::memcpy(out + length, range_to, range_to_length);
        format_conf_number(last, out + length + range_to_length);
    }
    return out;
}

void overwritten_text(const plan_state *plan, char *out, std::size_t columns)
{
    const std::size_t more_length = sizeof and_more - 1;
    const std::size_t separator_length = sizeof separator - 1;
    char piece[separator_length + range_size];
    std::size_t length = 0;
    std::size_t i = 0;

    std::memcpy(piece, separator, separator_length);
    for (; i < plan->range_count; i++) {
        // Every run but the first comes after a separator.
        range_text(plan->overwritten_ranges[i].first, plan->overwritten_ranges[i].last,
                   piece + separator_length);
        const char *text = i > 0 ? piece : piece + separator_length;
        std::size_t add = std::strlen(text);
        // The last run needs no room for ", and more" after it.
        bool last = i + 1 == plan->range_count && !plan->more_ranges;
        // Room for ", and more" is kept after each run but the last, so breaking here still leaves
        // space for it. With 18 columns, "3 to 5" needs 6 + 10 and goes in; ", 9" with a longer
        // run to come needs 9 + 10 and stops the loop, giving "3 to 5, and more".
        if (length + add + (last ? 0 : more_length) > columns)
            break;
        std::memcpy(out + length, text, add);
        length += add;
    }
    // more_ranges means the plan stores fewer runs than there were, so the words are due even when
    // all the stored ones fit.
    if (i < plan->range_count || plan->more_ranges) {
        std::memcpy(out + length, and_more, more_length);
        length += more_length;
    }
    out[length] = '\0';
}
