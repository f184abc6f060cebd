#include "plan/conf_ranges.hpp"

#include <cstring>

namespace {

const char and_more[] = ", and more";

} // namespace

const char *range_text(std::int64_t first, std::int64_t last, char out[range_size])
{
    std::size_t length = format_conf_number(first, out);

    if (last != first) {
        std::memcpy(out + length, " to ", 4);
        format_conf_number(last, out + length + 4);
    }
    return out;
}

void overwritten_text(const plan_state *plan, char *out, std::size_t columns)
{
    const std::size_t more_length = sizeof and_more - 1;
    char range[range_size];
    std::size_t length = 0;
    std::size_t i = 0;

    for (; i < plan->range_count; i++) {
        range_text(plan->overwritten_ranges[i].first, plan->overwritten_ranges[i].last, range);
        std::size_t add = std::strlen(range) + (i > 0 ? 2 : 0);
        // The last run needs no room for ", and more" after it.
        bool last = i + 1 == plan->range_count && !plan->more_ranges;
        if (length + add + (last ? 0 : more_length) > columns)
            break;
        if (i > 0)
            out[length++] = ',', out[length++] = ' ';
        std::memcpy(out + length, range, add - (i > 0 ? 2 : 0));
        length += add - (i > 0 ? 2 : 0);
    }
    if (i < plan->range_count || plan->more_ranges) {
        std::memcpy(out + length, and_more, more_length);
        length += more_length;
    }
    out[length] = '\0';
}
