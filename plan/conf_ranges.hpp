// Conf numbers as the summary and the verdict show them: "first to
// last", and the overwritten confs' runs as many as fit a line.
#ifndef VANTORIS_PLAN_CONF_RANGES_HPP
#define VANTORIS_PLAN_CONF_RANGES_HPP

#include <cstddef>
#include <cstdint>

#include "core/conf_number.hpp"
#include "plan/plan_state.hpp"

// Between a range's first and last.
constexpr char range_to[] = " to ";
constexpr std::size_t range_to_length = sizeof range_to - 1;

constexpr std::size_t range_size = 2 * decimal_size + range_to_length;

// "first to last", or the one number; gives out.
const char *range_text(std::int64_t first, std::int64_t last, char out[range_size]);

// The overwritten confs' runs, as many as fit columns with ", and more"
// after them when any is left out; out holds columns + 1 bytes, the NUL
// ending the text.
void overwritten_text(const plan_state *plan, char *out, std::size_t columns);

#endif
